/*
 * Drives the menu scene: it connects the menu's screens to the fight, survival, story, save, ad
 * and audio managers, and picks the screen the scene opens on. Everything after Awake is
 * event-driven. A button handler records the play mode on the game manager and asks a mode manager
 * for a fight; the answer comes back as an event that either loads the fight loading scene or
 * gives the screens back to the player. The game manager holds what the scene reads at its start,
 * such as the saved data and the initial screen, while the fighter pick is a static of the pick
 * screen. What Subscribe adds to the managers is taken off again in OnDestroy.
 */
#include "game/menus/MainMenuSceneManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/collection/CollectionScreen.h"
#include "game/content/AudioManager.h"
#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/FightScreen.h"
#include "game/fight/WinScreen.h"
#include "game/menus/MainScreen.h"
#include "game/menus/MoreGamesScreen.h"
#include "game/menus/SettingsPopup.h"
#include "game/menus/SplashScreen.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/shop/ShopScreen.h"
#include "game/story/StoryChapterProgressScreen.h"
#include "game/story/StoryChapterSelectionScreen.h"
#include "game/story/StoryModeManager.h"
#include "game/survival/SurvivalModeManager.h"
#include "game/training/CharacterTrainScreen.h"
#include "game/training/GymScreen.h"
#include "game/training/VersusMenuScreen.h"
#include "platform/fight/Package.h"
#include "services/ads/AdsManagerCustom.h"
#include "services/identity/IdentityManager.h"

using Engine::Log;
using TesmaroSystem::IdentityManager;

void MainMenuSceneManager::Awake() {
    // Comes before the save below, so that its outcome reaches the two save handlers even when it
    // is reported during the call.
    Subscribe();
    Fight::Package::ResetDelayedSynchronizedActions();
    GameManager* game = GameManager::Instance();
    if (auto* identity = IdentityManager::Instance())
        identity->Save(game->SharedSavedData());
    ApplySoundSettings();
    // The screens get their listeners before one of them is made the initial screen, so an event
    // it raises on opening is not lost.
    WireScreens();
    ChooseInitialScreen();
    ShutDownLocalNetwork();
}

// The managers are looked up one by one and a missing one is skipped, but the game manager itself
// must already exist. The request events come in pairs: success leaves for the fight, failure
// unlocks the menu. A subscription added here needs its Remove in OnDestroy with the same handler,
// or the manager would keep a handler of a destroyed object.
void MainMenuSceneManager::Subscribe() {
    if (auto* identity = IdentityManager::Instance()) {
        identity->OnGameSaveSuccess.Add(this,
                                        &MainMenuSceneManager::IdentityManager_OnGameSaveSuccess);
        identity->OnGameSaveFail.Add(this, &MainMenuSceneManager::IdentityManager_OnGameSaveFail);
    }
    if (auto* fights = GameManager::Instance()->Get<FightManager>()) {
        fights->OnFightPreparationReady.Add(
            this, &MainMenuSceneManager::FightManager_OnFightPreparationReady);
        fights->OnFightPreparationFail.Add(
            this, &MainMenuSceneManager::FightManager_OnFightPreparationFail);
    }
    if (auto* survival = GameManager::Instance()->Get<SurvivalModeManager>()) {
        survival->OnFightRequestSuccess.Add(
            this, &MainMenuSceneManager::SurvivalModeManager_OnFightRequestSuccess);
        survival->OnFightRequestFail.Add(
            this, &MainMenuSceneManager::SurvivalModeManager_OnFightRequestFail);
    }
    if (auto* story = GameManager::Instance()->Get<StoryModeManager>()) {
        story->OnFightRequestSuccess.Add(
            this, &MainMenuSceneManager::StoryModeManager_OnFightRequestSuccess);
        story->OnFightRequestFail.Add(this,
                                      &MainMenuSceneManager::StoryModeManager_OnFightRequestFail);
    }
}

void MainMenuSceneManager::OnDestroy() {
    // Only what still exists is told: nothing is made again while the game shuts down.
    if (auto* audio = Engine::FindObjectOfType<AudioManager>())
        audio->StopMusic();
    if (auto* identity = Engine::FindObjectOfType<IdentityManager>()) {
        identity->OnGameSaveSuccess.Remove(
            this, &MainMenuSceneManager::IdentityManager_OnGameSaveSuccess);
        identity->OnGameSaveFail.Remove(this,
                                        &MainMenuSceneManager::IdentityManager_OnGameSaveFail);
    }
    if (auto* game = Engine::FindObjectOfType<GameManager>())
        if (auto* fights = game->Get<FightManager>()) {
            fights->OnFightPreparationReady.Remove(
                this, &MainMenuSceneManager::FightManager_OnFightPreparationReady);
            fights->OnFightPreparationFail.Remove(
                this, &MainMenuSceneManager::FightManager_OnFightPreparationFail);
            if (auto* survival = game->Get<SurvivalModeManager>()) {
                survival->OnFightRequestSuccess.Remove(
                    this, &MainMenuSceneManager::SurvivalModeManager_OnFightRequestSuccess);
                survival->OnFightRequestFail.Remove(
                    this, &MainMenuSceneManager::SurvivalModeManager_OnFightRequestFail);
            }
            if (auto* story = game->Get<StoryModeManager>()) {
                story->OnFightRequestSuccess.Remove(
                    this, &MainMenuSceneManager::StoryModeManager_OnFightRequestSuccess);
                story->OnFightRequestFail.Remove(
                    this, &MainMenuSceneManager::StoryModeManager_OnFightRequestFail);
            }
        }
}

// Brings two separate sound systems in line with the saved switches: the game's audio manager
// takes mutes, the fighting package takes volumes of 0 or 1. With music off and sound on, the
// music is muted and the package gets music 0 and effects 1. A new sound switch has to reach both.
void MainMenuSceneManager::ApplySoundSettings() {
    const SavedData& data = GameManager::Instance()->savedData();
    if (auto* audio = AudioManager::Instance()) {
        audio->SetAmbientSoundMuted(!data.soundOn);
        // The sound switch covers the menu's effects too, or they would sound after
        // a restart with the sound off.
        audio->SetEffectSoundMuted(!data.soundOn);
        audio->SetMusicMuted(!data.musicOn);
    }
    Fight::Package::SetMusicVolume(data.musicOn ? 1.0f : 0.0f);
    Fight::Package::SetSoundFXVolume(data.soundOn ? 1.0f : 0.0f);
    // Started last, once the mutes are set, so that switched-off music is not heard for a moment.
    // The track is started whatever the music switch says; with music off it is the mute that
    // keeps it silent.
    if (auto* audio = AudioManager::Instance())
        audio->PlayMusic(menuMusic);
}

// A screen the scene does not have is skipped. Which back handler a screen gets matters:
// Screen_OnBackButtonPress just plays the sound and changes no screen, while BackToMainScreen
// plays it and switches to the main screen as well.
void MainMenuSceneManager::WireScreens() {
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    if (auto* splash = screens->GetScreenOfType<SplashScreen>())
        splash->OnPointerUp.Add(this, &MainMenuSceneManager::SplashScreen_OnPointerUp);
    if (auto* main = screens->GetScreenOfType<MainScreen>())
        main->OnButtonPress.Add(this, &MainMenuSceneManager::MainScreen_OnButtonPress);
    if (auto* collection = screens->GetScreenOfType<CollectionScreen>())
        collection->OnBackButtonPress.Add(this, &MainMenuSceneManager::Screen_OnBackButtonPress);
    if (auto* pick = screens->GetScreenOfType<CharacterPickScreen>())
        pick->OnBackButtonPress.Add(this, &MainMenuSceneManager::Screen_OnBackButtonPress);
    if (auto* more = screens->GetScreenOfType<MoreGamesScreen>())
        more->OnBackButtonPress.Add(this, &MainMenuSceneManager::Screen_OnBackButtonPress);
    if (auto* versus = screens->GetScreenOfType<VersusMenuScreen>()) {
        versus->OnSurvivalButtonPressed.Add(
            this, &MainMenuSceneManager::VersusMenu_OnSurvivalButtonPressed);
        versus->OnBackButtonPressed.Add(this, &MainMenuSceneManager::BackToMainScreen);
    }
    if (auto* gym = screens->GetScreenOfType<GymScreen>())
        gym->OnBackButtonPressed.Add(this, &MainMenuSceneManager::BackToMainScreen);
    if (auto* training = screens->GetScreenOfType<CharacterTrainScreen>())
        training->OnBackButtonPress.Add(this, &MainMenuSceneManager::BackToMainScreen);
    if (auto* selection = screens->GetScreenOfType<StoryChapterSelectionScreen>()) {
        selection->OnContinueConfirm.Add(this,
                                         &MainMenuSceneManager::StorySelection_OnContinueConfirm);
        selection->OnBackButtonPress.Add(this, &MainMenuSceneManager::BackToMainScreen);
    }
    if (auto* progress = screens->GetScreenOfType<StoryChapterProgressScreen>()) {
        progress->OnBattleButtonPress.Add(this,
                                          &MainMenuSceneManager::StoryProgress_OnBattleButtonPress);
        progress->OnReturnButtonPress.Add(this,
                                          &MainMenuSceneManager::StoryProgress_OnReturnButtonPress);
        // The end of a chapter takes the same way as the return button: back sound, then the
        // chapter selection.
        progress->OnCurrentStoryChapterEnd.Add(
            this, &MainMenuSceneManager::StoryProgress_OnReturnButtonPress);
    }
    if (auto* shop = screens->GetScreenOfType<ShopScreen>())
        shop->OnBackButtonPress.Add(this, &MainMenuSceneManager::Screen_OnBackButtonPress);
}

// The value is read from the game manager, which lets code outside this scene decide where the
// menu opens.
void MainMenuSceneManager::ChooseInitialScreen() {
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    switch (GameManager::Instance()->mainMenuInitialScreen) {
        case GameScreen::Splash:
            screens->SetInitialScreen<SplashScreen>();
            break;
        case GameScreen::Main:
            screens->SetInitialScreen<MainScreen>();
            break;
        case GameScreen::CharacterSelection:
            screens->SetInitialScreen<CharacterPickScreen>();
            break;
        // Sets no initial screen, so the screen manager is left as it was.
        case GameScreen::TeamSelection:
            break;
        case GameScreen::StoryChapterSelection:
            screens->SetInitialScreen<StoryChapterSelectionScreen>();
            break;
        case GameScreen::StoryProgress:
            // The map is refreshed before the victory check, so it is up to date in both cases: as
            // the opening screen, or behind the win screen.
            if (auto* progress = screens->GetScreenOfType<StoryChapterProgressScreen>()) {
                progress->UpdateFromStoryModeManager();
                progress->ResetSelectionStatus();
            }
            // True means the win screen has already been made the initial screen; going on would
            // replace it with the map.
            if (ShowChapterVictory(*screens))
                break;
            screens->SetInitialScreen<StoryChapterProgressScreen>();
            break;
        case GameScreen::FightScreen:
            screens->SetInitialScreen<FightScreen>();
            break;
    }
}

// A chapter won on its final combat opens on the victory of the run's fighter, whose caption
// leads to the main screen; the map waits behind it.
bool MainMenuSceneManager::ShowChapterVictory(ScreenManager& screens) {
    // Without a story manager, a won chapter or a win screen in the scene it returns false and has
    // changed nothing, so the caller can fall back to the map.
    const auto* story = GameManager::Instance()->Get<StoryModeManager>();
    if (story == nullptr || !story->IsChapterWon() ||
        screens.GetScreenOfType<WinScreen>() == nullptr)
        return false;
    // Set before the win screen opens, since that screen shows player 1's fighter. The pick stays
    // changed afterwards, so StorySelection_OnContinueConfirm will prefer this fighter for the
    // next chapter run if it is pickable.
    CharacterPickScreen::player1CharacterID = story->CurrentPlayerCharacter();
    screens.SetInitialScreen<WinScreen>();
    return true;
}

void MainMenuSceneManager::ShutDownLocalNetwork() {
    // The member called here differs from this method by its first letter's case. It is a callable
    // that may be unset, and then nothing happens.
    if (shutDownLocalNetwork)
        shutDownLocalNetwork();
}

void MainMenuSceneManager::OnSettingsButtonPressed() {
    if (auto* settings = PopupManager::Instance()->ShowPopup<SettingsPopup>())
        settings->OnPopupAccept.Add(this, &MainMenuSceneManager::SettingsPopup_OnPopupAccept);
    PlayEffect(uiBeep);
}

// Accepted settings are saved the same way as in Awake, so success and failure arrive at the same
// two handlers.
void MainMenuSceneManager::SettingsPopup_OnPopupAccept() {
    if (auto* identity = IdentityManager::Instance())
        identity->Save(GameManager::Instance()->SharedSavedData());
}

void MainMenuSceneManager::IdentityManager_OnGameSaveSuccess() {
    Log::Info("TesmaroIdentity: Game saved successfully!");
}

void MainMenuSceneManager::IdentityManager_OnGameSaveFail(const std::string& message) {
    Log::ErrorFormat("TesmaroIdentity: Game was not saved. {0}", message);
    // The player is told once a run: every later save would say the same.
    GameManager* game = GameManager::Instance();
    // The flag sits on the game manager rather than on this object, so a rebuilt menu scene does
    // not show the box again. The log line above is still written for every failure.
    if (game == nullptr || game->saveFailureShown)
        return;
    PopupManager* popups = PopupManager::Instance();
    MessageBoxPopup* box = popups != nullptr ? popups->ShowPopup<MessageBoxPopup>() : nullptr;
    if (box == nullptr)
        return;
    // Set once a box has really been obtained. If none could be shown, the flag stays clear and
    // the next failed save gets another try.
    game->saveFailureShown = true;
    box->SetTitleText(Localization::GetString(kSaveFailedTitle));
    // The localized caption and the raw message are joined by a space: a caption "Not saved." and
    // a message "timeout" give "Not saved. timeout".
    box->SetCaptionText(
        fmt::format("{0} {1}", Localization::GetString(kSaveFailedCaption), message));
    box->SetButtonText(Localization::GetString("UI.Button.OK"));
}

// The common end of the three success handlers, whichever manager prepared the fight.
void MainMenuSceneManager::LeaveForTheFight() {
    Engine::SceneManager::LoadScene(kFightLoadingScene);
}

// Undoes the lock that VersusMenu_OnSurvivalButtonPressed puts on the screens. Without it a failed
// request would leave the menu unresponsive. Calling it when nothing was locked just sets the same
// state again.
void MainMenuSceneManager::LetThePlayerChooseAgain() {
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SetInteractable(true);
}

void MainMenuSceneManager::FightManager_OnFightPreparationReady() {
    LeaveForTheFight();
}
void MainMenuSceneManager::FightManager_OnFightPreparationFail(const std::string&) {
    LetThePlayerChooseAgain();
}
void MainMenuSceneManager::SurvivalModeManager_OnFightRequestSuccess() {
    LeaveForTheFight();
}
void MainMenuSceneManager::SurvivalModeManager_OnFightRequestFail(const std::string&) {
    LetThePlayerChooseAgain();
}
void MainMenuSceneManager::StoryModeManager_OnFightRequestSuccess() {
    LeaveForTheFight();
}
// Just the exact kNoCombatMessage is handed to the map, by calling its failure handler directly.
// Other messages stop at unlocking the menu, because the map listens to the fight manager itself
// and would be told of the same failure twice.
void MainMenuSceneManager::StoryModeManager_OnFightRequestFail(const std::string& message) {
    LetThePlayerChooseAgain();
    // The map screen hears the fight manager's failures; the story's own refusal is passed on.
    if (message == StoryModeManager::kNoCombatMessage)
        if (ScreenManager* screens = ScreenManager::Instance())
            if (auto* progress = screens->GetScreenOfType<StoryChapterProgressScreen>())
                progress->FightManager_OnFightPreparationFail(message);
}

void MainMenuSceneManager::PlayEffect(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySoundEffect(clip);
}

void MainMenuSceneManager::MainScreen_OnButtonPress() {
    PlayEffect(uiBeep);
}
void MainMenuSceneManager::Screen_OnBackButtonPress() {
    PlayEffect(uiBack);
}

// The banner routine is started from here alone, so a menu that opens on another screen does not
// bring the banner up by itself.
void MainMenuSceneManager::SplashScreen_OnPointerUp() {
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<MainScreen>();
    PlayEffect(uiContinue);
    StartRoutine(StartShowingBanner());
}

Engine::Routine MainMenuSceneManager::StartShowingBanner() {
    co_await Engine::WaitForSeconds(1.0);
    // Looked up after the wait, not before it: the game manager may be gone a second later, and a
    // real purchase made in the meantime still keeps the banner away.
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->savedData().realPurchaseMade)
        co_return;
    if (auto* ads = game->Get<AdsManagerCustom>())
        ads->ShowBanner();
}

void MainMenuSceneManager::BackToMainScreen() {
    PlayEffect(uiBack);
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<MainScreen>();
}

// A fighter counts as pickable from level 3 on. With saved levels 2, 3 and 5 for fighters 10, 11
// and 12, the result is 11 and 12. The order is that of the character manager's identifiers, which
// decides the fallback fighter of a chapter run. Without a character manager the list is empty.
std::vector<int> MainMenuSceneManager::PickableFighters() {
    std::vector<int> out;
    GameManager* game = GameManager::Instance();
    CharacterManager* characters = game->Get<CharacterManager>();
    if (characters == nullptr)
        return out;
    for (int id : characters->GetAllIdentifiers())
        if (game->savedData().GetCharacterLevel(id) >= 3)
            out.push_back(id);
    return out;
}

// A survival run takes every fighter the player can pick, in catalogue order.
void MainMenuSceneManager::VersusMenu_OnSurvivalButtonPressed() {
    PlayEffect(uiContinue);
    GameManager* game = GameManager::Instance();
    auto* survival = game->Get<SurvivalModeManager>();
    if (survival == nullptr)
        return;
    // The mode and the list of fighters are in place before the request, as its success may load
    // the fight scene straight away.
    game->gameMode = PlayMode::Survival;
    survival->Initialize(PickableFighters());
    // Locks the screens so that a second press cannot start another request. It has to come before
    // RequestFight: a failure reported during that call unlocks them, and locking afterwards would
    // undo this.
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SetInteractable(false);
    survival->RequestFight();
}

// A chapter run is fought by the fighter of the last pick when the player can pick it, else by
// the first pickable one.
void MainMenuSceneManager::StorySelection_OnContinueConfirm(StoryChapter* chapter) {
    PlayEffect(uiContinue);
    GameManager* game = GameManager::Instance();
    auto* story = game->Get<StoryModeManager>();
    if (story == nullptr || chapter == nullptr)
        return;
    const std::vector<int> pickable = PickableFighters();
    // The story's current fighter is the last resort, kept when nobody is pickable. With a last
    // pick of 7, the pickable list 4, 7 gives 7, the list 4, 9 gives 4, and an empty list leaves
    // the story's own fighter.
    int fighter = story->CurrentPlayerCharacter();
    if (std::find(pickable.begin(), pickable.end(), CharacterPickScreen::player1CharacterID) !=
        pickable.end())
        fighter = CharacterPickScreen::player1CharacterID;
    else if (!pickable.empty())
        fighter = pickable.front();
    // The run starts before the map is refreshed, because the map reads its state from the story
    // manager; the other way round it would show the previous run.
    story->StartChapterRun(chapter, fighter);
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    if (auto* progress = screens->GetScreenOfType<StoryChapterProgressScreen>())
        progress->UpdateFromStoryModeManager();
    screens->SwitchToScreen<StoryChapterProgressScreen>();
}

void MainMenuSceneManager::StoryProgress_OnBattleButtonPress() {
    GameManager* game = GameManager::Instance();
    auto* story = game->Get<StoryModeManager>();
    if (story == nullptr)
        return;
    // Set before the request for the same reason as in the survival handler. The outcome arrives
    // later at the story manager's success or failure handler, not as a return value here.
    game->gameMode = PlayMode::Story;
    story->RequestStoryCombat();
}

void MainMenuSceneManager::StoryProgress_OnReturnButtonPress() {
    PlayEffect(uiBack);
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<StoryChapterSelectionScreen>();
}
