#include "game/fight/CustomAfterBattleScreen.h"

#include "game/core/GameManager.h"
#include "game/fight/FightScreen.h"
#include "game/navigation/PopupManager.h"
#include "game/survival/SurvivalModeEndPopup.h"
#include "game/survival/SurvivalModeManager.h"
#include "platform/fight/Package.h"
#include "services/ads/AdsManagerCustom.h"

namespace {

// A survival fight's end: its outcome and the fighter's remaining health go to the run, and the
// run's popup opens over the fight scene to continue or retreat.
bool ReportSurvivalFight(GameManager* game) {
    if (game == nullptr || game->gameMode != PlayMode::Survival)
        return false;
    SurvivalModeManager* survival = game->Get<SurvivalModeManager>();
    PopupManager* popups = PopupManager::Instance();
    if (survival == nullptr || popups == nullptr)
        return false;
    const Fight::Fighter* own = Fight::Package::GetControls(1);
    const float max = own != nullptr ? own->MaxLifePoints() : 0.0f;
    const float health = max > 0 ? own->currentLifePoints / max : 0.0f;
    survival->RecordFightResult(FightScreen::Player1Won(), health);
    return popups->ShowPopup<SurvivalModeEndPopup>() != nullptr;
}

}  // namespace

void CustomAfterBattleScreen::OnShow() {
    Fight::AfterBattleScreenComponent::OnShow();
    GameManager* game = GameManager::Instance();
    if (ReportSurvivalFight(game))
        return;
    if (game != nullptr && !game->savedData().realPurchaseMade)
        if (AdsManagerCustom* ads = game->Get<AdsManagerCustom>())
            ads->ShowInterstitial();
    FightScreen::isStart = false;
    FightScreen::NewFightReported();
    if (game != nullptr)
        game->mainMenuInitialScreen = GameScreen::FightScreen;
    Engine::SceneManager::LoadScene("MainMenu");
}

void CustomAfterBattleScreen::OnDestroy() {
    Fight::AfterBattleScreenComponent::OnHide();
    Fight::AfterBattleScreenComponent::OnDestroy();
}
