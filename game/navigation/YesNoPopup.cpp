/*
 * Handles the two answers to the question of leaving: both unpause the fight if its scene is the
 * active one and close the popup, and accepting then loads the menu.
 */
#include "game/navigation/YesNoPopup.h"

#include "game/core/GameManager.h"
#include "game/core/LeaveForMainMenu.h"
#include "platform/fight/Package.h"

namespace {

void ResumeFightHere() {
    if (Engine::SceneManager::ActiveSceneName() == YesNoPopup::kFightScene)
        Fight::Package::PauseGame(false);
}

}  // namespace

void YesNoPopup::AcceptButtonAction() {
    ResumeFightHere();
    ShowInterstitialUnlessPurchased();
    Close();
    LoadMainMenuOn(GameScreen::Main);
}

void YesNoPopup::CancelButtonAction() {
    ResumeFightHere();
    Close();
}
