#include "game/navigation/YesNoPopup.h"

#include "game/core/GameManager.h"
#include "platform/fight/Package.h"
#include "services/ads/AdsManagerCustom.h"

namespace {

void ResumeFightHere() {
    if (Engine::SceneManager::ActiveSceneName() == YesNoPopup::kFightScene)
        Fight::Package::PauseGame(false);
}

}  // namespace

void YesNoPopup::AcceptButtonAction() {
    ResumeFightHere();
    GameManager* gm = GameManager::Instance();
    if (gm != nullptr && !gm->savedData().realPurchaseMade)
        if (auto* ads = gm->Get<AdsManagerCustom>())
            ads->ShowInterstitial();
    Close();
    if (gm != nullptr)
        gm->mainMenuInitialScreen = GameScreen::Main;
    Engine::SceneManager::LoadScene("MainMenu");
}

void YesNoPopup::CancelButtonAction() {
    ResumeFightHere();
    Close();
}
