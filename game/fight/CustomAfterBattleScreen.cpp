#include "game/fight/CustomAfterBattleScreen.h"

#include "game/core/GameManager.h"
#include "game/fight/FightScreen.h"
#include "game/navigation/PopupManager.h"
#include "game/story/StoryModeManager.h"
#include "game/survival/SurvivalModeEndPopup.h"
#include "game/survival/SurvivalModeManager.h"
#include "platform/fight/Package.h"
#include "services/ads/AdsManagerCustom.h"

namespace {

float Player1HealthRatio() {
    const Fight::Fighter* own = Fight::Package::GetControls(1);
    const float max = own != nullptr ? own->MaxLifePoints() : 0.0f;
    return max > 0 ? own->currentLifePoints / max : 0.0f;
}

// A survival fight's end: its outcome and the fighter's remaining health go to the run, and the
// run's popup opens over the fight scene to continue or retreat.
bool ReportSurvivalFight(GameManager* game) {
    if (game == nullptr || game->gameMode != PlayMode::Survival)
        return false;
    SurvivalModeManager* survival = game->Get<SurvivalModeManager>();
    PopupManager* popups = PopupManager::Instance();
    if (survival == nullptr || popups == nullptr)
        return false;
    survival->RecordFightResult(FightScreen::Player1Won(), Player1HealthRatio());
    return popups->ShowPopup<SurvivalModeEndPopup>() != nullptr;
}

// A chapter fight's end: the fighter's health goes to the run and the menu opens on the
// chapter's map, not on the fight report of the opponent-list story.
bool ReportChapterFight(GameManager* game) {
    StoryModeManager* story = game != nullptr ? game->Get<StoryModeManager>() : nullptr;
    if (story == nullptr || !story->IsCombatPending())
        return false;
    story->RecordCombatResult(FightScreen::Player1Won(), Player1HealthRatio());
    game->mainMenuInitialScreen = GameScreen::StoryProgress;
    Engine::SceneManager::LoadScene("MainMenu");
    return true;
}

}  // namespace

void CustomAfterBattleScreen::OnShow() {
    Fight::AfterBattleScreenComponent::OnShow();
    GameManager* game = GameManager::Instance();
    if (ReportSurvivalFight(game) || ReportChapterFight(game))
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
