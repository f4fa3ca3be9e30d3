#include "game/fight/CustomAfterBattleScreen.h"

#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/core/LeaveForMainMenu.h"
#include "game/fight/BattleStatsTexts.h"
#include "game/fight/FightManager.h"
#include "game/fight/FightScreen.h"
#include "game/fight/StoryModeEndPopup.h"
#include "game/fight/VersusModeEndPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/story/StoryModeManager.h"
#include "game/survival/SurvivalModeEndPopup.h"
#include "game/survival/SurvivalModeManager.h"
#include "platform/fight/Package.h"
#include "platform/fight/TouchControls.h"

namespace {

float Player1HealthRatio() {
    const Fight::Fighter* own = Fight::Package::GetControls(1);
    const float max = own != nullptr ? own->MaxLifePoints() : 0.0f;
    return max > 0 ? own->currentLifePoints / max : 0.0f;
}

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get())
        t->text = text;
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

// A versus fight against the computer ends on its popup over the fight: the result, the
// experience, the statistics, and retry, the fighters or the main menu. Its win bonus is paid
// here, once, as the fight screen would have paid it.
bool ReportVersusFight(GameManager* game) {
    if (game == nullptr || game->gameMode != PlayMode::Versus ||
        Fight::Package::GetGameMode() == Fight::GameMode::NetworkGame ||
        !Fight::Package::IsCPU(2) || Fight::Package::GetControls(1) == nullptr)
        return false;
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr || popups->ShowPopup<VersusModeEndPopup>() == nullptr)
        return false;
    FightScreen::isStart = false;
    FightScreen::NewFightReported();
    FightScreen::PayWinBonus();
    return true;
}

// A chapter fight's end: the fighter's health goes to the run.
bool RecordChapterFight(GameManager* game) {
    StoryModeManager* story = game != nullptr ? game->Get<StoryModeManager>() : nullptr;
    if (story == nullptr || !story->IsCombatPending())
        return false;
    story->RecordCombatResult(FightScreen::Player1Won(), Player1HealthRatio());
    return true;
}

// A story fight's result over the fight: won or lost, the experience (a chapter's own per
// fight, else as a versus win against that foe) and the statistics.
StoryModeEndPopup* OpenStoryEnd(GameManager* game, bool chapterFight) {
    if (game == nullptr || game->gameMode != PlayMode::Story)
        return nullptr;
    PopupManager* popups = PopupManager::Instance();
    auto* popup = popups != nullptr ? popups->ShowPopup<StoryModeEndPopup>() : nullptr;
    if (popup == nullptr)
        return nullptr;
    if (FightScreen::Player1Won()) {
        int experience = 0;
        StoryModeManager* story = game->Get<StoryModeManager>();
        if (chapterFight && story != nullptr && story->CurrentStoryChapterTemplate() != nullptr) {
            experience = story->PerCombatExperience();
        } else {
            const FightManager* fights = game->Get<FightManager>();
            experience = VersusModeEndPopup::WinExperience(
                fights != nullptr ? fights->FoeEffectiveLevel() : 0);
        }
        SetText(popup->titleText, Localization::GetString("FightMode.Story.Win"));
        SetText(popup->experienceText,
                Localization::GetStringFormatted("VersusMode.Experience.Win",
                                                 Localization::Args(experience)));
    } else {
        SetText(popup->titleText, Localization::GetString("VersusMode.Title.Lose"));
        SetText(popup->experienceText, Localization::GetStringFormatted(
                                           "VersusMode.Experience.Lose", Localization::Args()));
    }
    ShowBattleStatsTexts(popup->statsText_Left.Get(), popup->statsText_Right.Get(),
                         popup->statsText_ComboInfo.Get(), false);
    Fight::TouchControls::Hide();
    return popup;
}

}  // namespace

void CustomAfterBattleScreen::OnShow() {
    Fight::AfterBattleScreenComponent::OnShow();
    GameManager* game = GameManager::Instance();
    if (ReportSurvivalFight(game) || ReportVersusFight(game))
        return;
    chapterFight_ = RecordChapterFight(game);
    if (StoryModeEndPopup* popup = OpenStoryEnd(game, chapterFight_)) {
        popup->OnPopupClose.Add(this, &CustomAfterBattleScreen::StoryModeEndPopup_OnPopupClose);
        return;
    }
    ReturnToTheMenu();
}

void CustomAfterBattleScreen::StoryModeEndPopup_OnPopupClose() {
    ReturnToTheMenu();
}

void CustomAfterBattleScreen::ReturnToTheMenu() {
    if (returned_)
        return;
    returned_ = true;
    ShowInterstitialUnlessPurchased();
    GameManager* game = GameManager::Instance();
    // A chapter fight goes back to the chapter's map, not to the opponent list's report.
    if (chapterFight_ && game != nullptr) {
        LoadMainMenuOn(GameScreen::StoryProgress);
        return;
    }
    FightScreen::isStart = false;
    FightScreen::NewFightReported();
    LoadMainMenuOn(GameScreen::FightScreen);
}

void CustomAfterBattleScreen::OnDestroy() {
    Fight::AfterBattleScreenComponent::OnHide();
    Fight::AfterBattleScreenComponent::OnDestroy();
}
