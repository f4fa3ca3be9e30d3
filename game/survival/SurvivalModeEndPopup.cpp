/*
 * Shows how a survival battle ended and leads on to the next fight or back to the main menu. Awake
 * reads the survival manager and the battle statistics once and fills the labels, portraits and
 * buttons from them. Continue asks for another fight and then waits on three handlers: request
 * success, request failure and the loading of the fight scene. Whichever comes first drops all
 * three through DropHandlers and closes the popup, so one request is answered once.
 */
#include "game/survival/SurvivalModeEndPopup.h"

#include "foundation/engine/ui/FadeGroupExtensions.h"
#include "foundation/system/StringExtensions.h"
#include "game/content/CharacterManager.h"
#include "game/content/GameCharacter.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/core/LeaveForMainMenu.h"
#include "game/fight/BattleStatsManager.h"
#include "game/fight/CharacterPortrait.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/survival/SurvivalModeManager.h"
#include "platform/fight/TouchControls.h"
#include "platform/services/GameServices.h"
#include "services/identity/IdentityManager.h"

namespace {

constexpr const char* kFightLoadingScene = "FenraPreloader";

// A label that is not assigned is skipped, so a layout may leave some out.
void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get())
        t->text = text;
}

}  // namespace

void SurvivalModeEndPopup::Awake() {
    Popup::Awake();
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return;
    SurvivalModeManager* survival = game->Get<SurvivalModeManager>();
    // Kept for the button actions and DropHandlers. It is stored before the null check; without a
    // manager the popup stays unfilled and Continue does nothing.
    survival_ = survival;
    if (survival == nullptr)
        return;

    SavedData& data = game->savedData();
    // The count must be above the limit, not equal to it. The flag in the saved data keeps the
    // unlock from being repeated each time the popup opens, and the save right after it carries
    // the flag into later runs.
    if (survival->CurrentCombat() > kAchievementAfterCombats &&
        !data.Achievement(SavedData::ACHIEVEMENT_SURVIVAL)) {
        PlatformServices::GameServices::UnlockAchievement(kAchievement);
        data.SetAchievement(SavedData::ACHIEVEMENT_SURVIVAL, true);
        if (auto* identity = TesmaroSystem::IdentityManager::Instance())
            identity->Save(game->SharedSavedData());
    }

    // The statistics are optional: without their manager these three labels keep the text they
    // had.
    if (const BattleStatsManager* stats = game->Get<BattleStatsManager>()) {
        const BattleStats& record = stats->BattleStats();
        const std::string& language = Localization::CurrentLanguage();
        SetText(statsText_Left,
                Extensions::System::UnescapeBasic(Localization::GetStringFormatted(
                    language, "BattleStats.Hits",
                    Localization::Args(record.selfSuccessfulHits, record.foeSuccessfulHits))));
        // The ratios become percentages here, so a hit ratio of 0.75 is passed to the text as 75.
        SetText(statsText_Right, Extensions::System::UnescapeBasic(Localization::GetStringFormatted(
                                     language, "BattleStats.Accuracy",
                                     Localization::Args(record.SelfHitRatio() * 100.0f,
                                                        record.FoeHitRatio() * 100.0f))));
        SetText(statsText_ComboInfo,
                Localization::GetStringFormatted("BattleStats.Combos",
                                                 Localization::Args(record.maximumCombo)));
    }

    SetText(subtitleText,
            Extensions::System::UnescapeBasic(Localization::GetStringFormatted(
                "SurvivalMode.Subtitle", Localization::Args(survival->CurrentCombat(),
                                                            survival->CurrentExperiencePoints()))));

    using Extensions::Engine::UI::HideAndDeactivate;
    using Extensions::Engine::UI::ShowAndActivate;
    // The state of the team picks the view, not the last battle: a team that lost but can still go
    // on gets the win group under the Lose title. Both branches set both groups and the continue
    // button, so nothing depends on how they were before.
    if (survival->IsTeamAbleToContinue()) {
        if (auto* g = winGroup.Get())
            ShowAndActivate(*g);
        if (auto* g = defeatGroup.Get())
            HideAndDeactivate(*g);
        SetText(titleText, Localization::GetString(survival->LastBattleWasVictory()
                                                       ? "SurvivalMode.Title.Win"
                                                       : "SurvivalMode.Title.Lose"));
        CharacterManager* characters = game->Get<CharacterManager>();
        // The smaller of the two counts bounds the loop: three fighters and two portraits show
        // two, while two fighters and three portraits leave the third portrait as it was.
        const int shown =
            std::min(survival->TeamSize(), static_cast<int>(characterPortraits.size()));
        for (int i = 0; i < shown; ++i) {
            CharacterPortrait* portrait = characterPortraits[static_cast<std::size_t>(i)].Get();
            if (portrait == nullptr)
                continue;
            // Item1 is the fighter's identifier, used to look up the portrait, and Item2 its
            // health ratio, which also decides the cross-out.
            const auto status = survival->GetCharacterStatus(i);
            if (characters != nullptr)
                portrait->SetCharacterSprite(characters->GetCharacter(status.Item1()).Portrait());
            portrait->SetHealthRatio(status.Item2());
            portrait->SetCrossedOut(status.Item2() < kCrossOutBelow);
        }
        if (auto* button = continueButton.Get())
            button->SetActive(true);
    } else {
        if (auto* g = winGroup.Get())
            HideAndDeactivate(*g);
        if (auto* g = defeatGroup.Get())
            ShowAndActivate(*g);
        SetText(titleText, Localization::GetString("SurvivalMode.Title.GameOver"));
        // With no team to go on, retreating is the way out that remains.
        if (auto* button = continueButton.Get())
            button->SetActive(false);
    }
    // Reached for both outcomes, but not after the early returns above.
    Fight::TouchControls::Hide();
}

void SurvivalModeEndPopup::OnDestroy() {
    // The events belong to objects that can outlive the popup and would otherwise still call it.
    // This also runs when Continue was never pressed, so removing a handler that was not added has
    // to be harmless.
    DropHandlers();
}

void SurvivalModeEndPopup::ContinueButtonAction() {
    SurvivalModeManager* survival = survival_.Get();
    if (survival == nullptr)
        return;
    // Recovery comes before the request, so the raised health is already in place when the next
    // fight is asked for.
    survival->RecoverHealth(kContinueRecovery);
    // Added before RequestFight, since an answer raised inside that call would otherwise be
    // missed.
    survival->OnFightRequestSuccess.Add(
        this, &SurvivalModeEndPopup::SurvivalModeManager_OnFightRequestSuccess);
    survival->OnFightRequestFail.Add(this,
                                     &SurvivalModeEndPopup::SurvivalModeManager_OnFightRequestFail);
    // The fight manager leaves for the fight on its own: the popup must not stay open into it.
    waitingForFight_ = true;
    Engine::SceneManager::sceneLoaded().Add(this,
                                            &SurvivalModeEndPopup::SceneManager_OnSceneLoaded);
    // Kept last: the answer may arrive within this call and close the popup.
    survival->RequestFight();
}

void SurvivalModeEndPopup::RetreatButtonAction() {
    // Only this way out asks for an interstitial; a failed request returns to the same screen
    // without one.
    ShowInterstitialUnlessPurchased();
    Close();
    LoadMainMenuOn(GameScreen::Main);
}

void SurvivalModeEndPopup::DropHandlers() {
    waitingForFight_ = false;
    // Removed whether or not the survival manager still exists, as the scene event is not part of
    // it.
    Engine::SceneManager::sceneLoaded().Remove(this,
                                               &SurvivalModeEndPopup::SceneManager_OnSceneLoaded);
    if (SurvivalModeManager* survival = survival_.Get()) {
        survival->OnFightRequestSuccess.Remove(
            this, &SurvivalModeEndPopup::SurvivalModeManager_OnFightRequestSuccess);
        survival->OnFightRequestFail.Remove(
            this, &SurvivalModeEndPopup::SurvivalModeManager_OnFightRequestFail);
    }
}

void SurvivalModeEndPopup::SurvivalModeManager_OnFightRequestSuccess() {
    // Dropped before the load, so that the fight scene's own loading does not close the popup a
    // second time.
    DropHandlers();
    Close();
    Engine::SceneManager::LoadScene(kFightLoadingScene);
}

// The fight scene holds nothing to go on with once the popup is closed: the player is told why
// and taken back to the main menu, as a fight that cannot be launched is.
void SurvivalModeEndPopup::SurvivalModeManager_OnFightRequestFail(const std::string& message) {
    DropHandlers();
    Close();
    // The box lives on the popup manager, which outlives the scene load.
    if (PopupManager* popups = PopupManager::Instance())
        if (MessageBoxPopup* box = popups->ShowPopup<MessageBoxPopup>()) {
            box->SetTitleText("Error");
            box->SetCaptionText(message);
            box->SetButtonText(Localization::GetString("UI.Button.OK"));
        }
    // Loaded even when no message box could be shown, so the player is not left in the finished
    // fight.
    LoadMainMenuOn(GameScreen::Main);
}

void SurvivalModeEndPopup::SceneManager_OnSceneLoaded(const Engine::Scene& scene) {
    // Other scenes do not end the wait. This handler matters when the loading scene is entered
    // before the success event has been handled; after that event it is already removed.
    if (!waitingForFight_ || scene.name() != kFightLoadingScene)
        return;
    DropHandlers();
    Close();
}
