/*
 * Lets the player step through the stages and then draws a foe by roulette, announcing both
 * through OnStageWasSelected. The identifiers are read once in Awake; selectedIndex is a position
 * in that list, not an identifier, and has to be translated before use.
 */
#include "game/pick/StagePickScreen.h"

#include "foundation/system/IntegerExtensions.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/pick/FoeRoulette.h"

namespace {

StageManager* Stages() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Get<StageManager>() : nullptr;
}

}  // namespace

void StagePickScreen::Awake() {
    BaseScreen::Awake();
    if (StageManager* stages = Stages())
        stageIdentifierList = stages->StageIdentifiers();
    ShowStage();
}

// With no stages, an index out of range or an unknown stage, the preview stays as it was.
void StagePickScreen::ShowStage() {
    StageManager* stages = Stages();
    if (stages == nullptr || stageIdentifierList.empty())
        return;
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(stageIdentifierList.size()))
        return;
    if (const GameStage* stage =
            stages->GetGameStage(stageIdentifierList[static_cast<std::size_t>(selectedIndex)]))
        if (Engine::Image* preview = stagePreviewImage.Get())
            preview->sprite = stage->Preview();
}

void StagePickScreen::PreviousButtonAction() {
    // An empty list must stop here, since its size would be a modulus of 0.
    if (stageIdentifierList.empty())
        return;
    // From index 0 the step gives -1, which C++'s own % would leave negative, so Mod does the
    // wrapping.
    selectedIndex =
        Extensions::System::Mod(selectedIndex - 1, static_cast<int>(stageIdentifierList.size()));
    ShowStage();
}

void StagePickScreen::NextButtonAction() {
    if (stageIdentifierList.empty())
        return;
    selectedIndex =
        Extensions::System::Mod(selectedIndex + 1, static_cast<int>(stageIdentifierList.size()));
    ShowStage();
}

void StagePickScreen::BackButtonAction() {
    OnBackButtonPress.Invoke();
}

void StagePickScreen::ContinueButtonAction() {
    StartRoutine(StartRoulette());
}

// Not a coroutine itself: it hands back FoeRoulette's routine. The callbacks capture `this`, so
// the screen must live until that routine ends. The empty third argument means that no one is told
// of the single draws.
Engine::Routine StagePickScreen::StartRoulette() {
    return FoeRoulette::Run(
        foePortraitImage, foeUnknownPlate, {},
        [this] {
            // Called after the last draw, so previous and next presses made while the portraits
            // change still count. An empty list reports stage 0.
            return stageIdentifierList.empty()
                       ? 0
                       : stageIdentifierList[static_cast<std::size_t>(Extensions::System::Mod(
                             selectedIndex, static_cast<int>(stageIdentifierList.size())))];
        },
        [this](int foe, int stage) { OnStageWasSelected.Invoke(foe, stage); });
}
