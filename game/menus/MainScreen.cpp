/*
 * Turns presses on the main menu into a play mode, a popup or a switch to another screen. The
 * arcade and story buttons store the mode in GameManager before the difficulty panel can open,
 * because OnClickDificultLevel reads it back to decide whether the choice touches the saved story.
 * From that panel the path leads through a save to the character pick.
 */
#include "game/menus/MainScreen.h"

#include "game/collection/CollectionScreen.h"
#include "game/content/Localization.h"
#include "game/core/DifficultyLevels.h"
#include "game/core/GameManager.h"
#include "game/menus/MoreGamesScreen.h"
#include "game/menus/SettingsPopup.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/online/SelectClientHostPopUp.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/rewards/DailyRewardPopup.h"
#include "game/shop/ShopScreen.h"
#include "game/story/StartStoryPopUp.h"
#include "game/training/VersusMenuScreen.h"
#include "services/identity/IdentityManager.h"
#include "services/time/TimeManager.h"

namespace {

// Without a ScreenManager the switch is skipped, though whatever the handler did before it stays
// done.
void SwitchTo(auto switcher) {
    if (ScreenManager* screens = ScreenManager::Instance())
        switcher(*screens);
}

void ShowPanel(const Engine::Ref<Engine::GameObject>& panel, bool shown) {
    if (panel)
        panel->SetActive(shown);
}

}  // namespace

void MainScreen::Awake() {
    BaseScreen::Awake();
}

// Runs at each showing rather than once at creation, so the time is requested again whenever the
// player returns here.
void MainScreen::OnShow() {
    BaseScreen::OnShow();
    if (auto* time = GameManager::Instance()->Get<TimeManager>())
        time->RequestTime();
    GameManager::Instance()->CheckFirstRun();
}

void MainScreen::ArcadeButtonAction() {
    OnButtonPress();
    GameManager::Instance()->gameMode = PlayMode::Versus;
    ShowPanel(dificultyPanel, true);
}

void MainScreen::StoryModeButtonAction() {
    OnButtonPress();
    GameManager* game = GameManager::Instance();
    game->gameMode = PlayMode::Story;
    // A story still at chapter 1 goes straight to the panel, whose choice sets the chapter to 1
    // and so loses nothing. A saved chapter 3 gets the popup instead, because the panel would
    // reset it.
    if (game->savedData().currentChapterIdentifier < 2)
        ShowPanel(dificultyPanel, true);
    else
        PopupManager::Instance()->ShowPopup<StartStoryPopUp>();
}

void MainScreen::SurvivalButtonAction() {
    OnButtonPress();
    SwitchTo([](ScreenManager& s) { s.SwitchToScreen<VersusMenuScreen>(); });
}

// Leaves gameMode as it is, so the caller must have set it: the level picked next applies to
// whichever mode is current.
void MainScreen::ShowDifficultyPanel() {
    ShowPanel(dificultyPanel, true);
}

void MainScreen::OnlineButtonAction() {
    OnButtonPress();
    GameManager::Instance()->gameMode = PlayMode::Online;
    // Only a local network will do; a connection over carrier data ends in the message below.
    if (Engine::Application::internetReachability() ==
        Engine::NetworkReachability::ReachableViaLocalAreaNetwork) {
        PopupManager::Instance()->ShowPopup<SelectClientHostPopUp>();
        return;
    }
    // The result is null when the popup's template cannot be made, and then no message appears.
    if (auto* box = PopupManager::Instance()->ShowPopup<MessageBoxPopup>()) {
        box->SetTitleText(Localization::GetString("Popup.NoWifi.Title"));
        box->SetCaptionText(Localization::GetString("Popup.NoWifi.Caption"));
        box->SetButtonText(Localization::GetString("UI.Button.OK"));
    }
}

void MainScreen::CollectionButtonAction() {
    OnButtonPress();
    SwitchTo([](ScreenManager& s) { s.SwitchToScreen<CollectionScreen>(); });
}

void MainScreen::ShopButtonAction() {
    OnButtonPress();
    SwitchTo([](ScreenManager& s) { s.SwitchToScreen<ShopScreen>(); });
}

void MainScreen::MoreGamesButtonAction() {
    OnButtonPress();
    SwitchTo([](ScreenManager& s) { s.SwitchToScreen<MoreGamesScreen>(); });
}

void MainScreen::SettingsButtonAction() {
    OnButtonPress();
    PopupManager::Instance()->ShowPopup<SettingsPopup>();
}

void MainScreen::DailyRewardButtonAction() {
    OnButtonPress();
    PopupManager::Instance()->ShowPopup<DailyRewardPopup>();
    if (auto* identity = TesmaroSystem::IdentityManager::Instance())
        identity->Save(GameManager::Instance()->SharedSavedData());
}

void MainScreen::OnClickDificultLevel(int level) {
    GameManager* game = GameManager::Instance();
    SavedData& data = game->savedData();
    const bool story = game->gameMode == PlayMode::Story;
    // Only a new story starts again from its first chapter; a versus fight leaves
    // the story alone.
    if (story)
        data.currentChapterIdentifier = 1;
    ShowPanel(dificultyPanel, false);
    // A level without a matching difficulty keeps the previous settings. Both lookups must accept
    // the same levels, since the second result is read unchecked.
    if (auto difficulty = DificultyOfLevel(level)) {
        game->dificultyLevel = *difficulty;
        if (globalInfo)
            globalInfo->aiOptions.difficulty = *ComputerDifficultyOfLevel(level);
    }
    // Level 4 picked for a versus fight changes the current difficulty but not the story's stored
    // one.
    if (story)
        data.storyModeDificultyLevel = level;
    // Saved before the switch, so a restarted story is stored even if the player leaves the
    // character pick.
    game->SaveGame();
    SwitchTo([](ScreenManager& s) { s.SwitchToScreen<CharacterPickScreen>(); });
}
