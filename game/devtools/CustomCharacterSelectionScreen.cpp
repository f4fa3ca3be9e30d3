/*
 * Starts a fight from the selection screen without waiting for a choice. Showing the screen runs
 * the base handling, selects the first option and starts a routine that fills in players and
 * stage.
 */
#include "game/devtools/CustomCharacterSelectionScreen.h"

#include "platform/engine/Engine.h"
#include "platform/fight/Package.h"

void CustomCharacterSelectionScreen::DoFixedUpdate() {
    Fight::CharacterSelectionScreenComponent::DoFixedUpdate();
    DefaultNavigationSystem(Fight::AssetRef::Of(moveCursorSound), Fight::AssetRef::Of(selectSound),
                            Fight::AssetRef::Of(cancelSound));
}

void CustomCharacterSelectionScreen::OnShow() {
    Fight::CharacterSelectionScreenComponent::OnShow();
    SelectFirstOption();
    StartRoutine(StartLaunchingMultiplayerFight());
}

Engine::Routine CustomCharacterSelectionScreen::StartLaunchingMultiplayerFight() {
    // Waits a frame so that OnShow has returned before the game starts.
    co_await Engine::NextFrame();
    auto config = Fight::Package::Config();
    // Guards the fixed indexes read below.
    if (config->characters.size() < 2 || config->stages.empty()) {
        Engine::Log::Error(
            "The fight cannot be launched: the package needs two character records and a stage.");
        co_return;
    }
    Fight::Package::SetPlayer1(config->characters[0]);
    Fight::Package::SetPlayer2(config->characters[1]);
    Fight::Package::SetStage(config->stages[0]);
    // Players are numbered from 1 here, while the records above are indexed from 0.
    Fight::Package::SetCPU(1, false);
    Fight::Package::SetCPU(2, false);
    Fight::Package::StartGame();
}
