/*
 * Works out the local player's result from the life left in the fighting package, then fills the
 * title, experience and statistics texts and hides the touch controls. The outcome is kept in won,
 * which later decides whether leaving for the main menu also brings up the experience tutorial.
 */
#include "game/fight/VersusModeEndPopup.h"

#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/core/LeaveForMainMenu.h"
#include "game/fight/BattleStatsTexts.h"
#include "game/fight/FightManager.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "platform/fight/Package.h"
#include "platform/fight/TouchControls.h"

namespace {

constexpr float kAliveAbove = 0.001f;

bool OnlineClient(const GameManager* game) {
    return game != nullptr && game->gameMode == PlayMode::Online && !game->isNetworkHost;
}

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get())
        t->text = text;
}

}  // namespace

// Levels 0 and 1 give 20, 2 and 3 give 35, and 4 upwards gives 50.
int VersusModeEndPopup::WinExperience(int foeEffectiveLevel) {
    if (foeEffectiveLevel >= 4)
        return 50;
    if (foeEffectiveLevel < 2)
        return 20;
    return 35;
}

void VersusModeEndPopup::Awake() {
    Popup::Awake();
    GameManager* game = GameManager::Instance();
    const bool client = OnlineClient(game);

    // An online client's own fighter is the package's player 2; in all other cases it is player 1.
    // A missing fighter counts as having no life, which is a loss.
    const Fight::Fighter* own = Fight::Package::GetControls(client ? 2 : 1);
    const float life = own != nullptr ? own->currentLifePoints : 0.0f;
    if (life > kAliveAbove) {
        won = true;
        SetText(titleText, Localization::GetString("VersusMode.Title.Win"));
        const FightManager* fights = game != nullptr ? game->Get<FightManager>() : nullptr;
        const int foeLevel = fights != nullptr ? fights->FoeEffectiveLevel() : 0;
        SetText(experienceText,
                Localization::GetStringFormatted("VersusMode.Experience.Win",
                                                 Localization::Args(WinExperience(foeLevel))));
    } else {
        won = false;
        SetText(titleText, Localization::GetString("VersusMode.Title.Lose"));
        SetText(experienceText, Localization::GetStringFormatted("VersusMode.Experience.Lose",
                                                                 Localization::Args()));
    }

    ShowBattleStatsTexts(statsText_Left.Get(), statsText_Right.Get(), statsText_ComboInfo.Get(),
                         client);

    Fight::TouchControls::Hide();

    // Online, the repeat and character selection buttons are taken away.
    if (game != nullptr && game->gameMode == PlayMode::Online) {
        if (Engine::GameObject* button = repeatButton.Get())
            button->SetActive(false);
        if (Engine::GameObject* button = charactersButton.Get())
            button->SetActive(false);
    }
}

// Loads the scene directly without a new RequestFight, so the fighters, stage and level overrides
// that FightManager still holds serve again.
void VersusModeEndPopup::RetryButtonAction() {
    Close();
    Engine::SceneManager::LoadScene("FenraPreloader");
}

void VersusModeEndPopup::CharacterButtonAction() {
    Close();
    LoadMainMenuOn(GameScreen::CharacterSelection);
}

void VersusModeEndPopup::MainMenuButtonAction() {
    ShowInterstitialUnlessPurchased();
    Close();
    LoadMainMenuOn(GameScreen::Main);
    if (!won)
        return;
    // ShowPopupOnce may return no box, in which case there are no texts to set.
    if (PopupManager* popups = PopupManager::Instance())
        if (auto* box = popups->ShowPopupOnce<MessageBoxPopup>(kTutorialPopup)) {
            box->SetTitleText(Localization::GetString("Popup.TutorialXP.Title"));
            box->SetCaptionText(Localization::GetString("Popup.TutorialXP.Caption"));
            box->SetButtonText(Localization::GetString("UI.Button.OK"));
        }
}
