#include "game/menus/MainMenuSceneManager.h"

#include <fmt/format.h>

#include "game/collection/CollectionScreen.h"
#include "game/content/AudioManager.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/FightScreen.h"
#include "game/menus/MainScreen.h"
#include "game/menus/MoreGamesScreen.h"
#include "game/menus/SplashScreen.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterPickScreen.h"
#include "platform/fight/Package.h"
#include "services/ads/AdsManagerCustom.h"
#include "services/identity/IdentityManager.h"

using Engine::Log;
using TesmaroSystem::IdentityManager;

void MainMenuSceneManager::Awake() {
    Subscribe();
    Fight::Package::ResetDelayedSynchronizedActions();
    GameManager* game = GameManager::Instance();
    if (auto* identity = IdentityManager::Instance())
        identity->Save(game->SharedSavedData());
    ApplySoundSettings();
    WireScreens();
    ChooseInitialScreen();
    ShutDownLocalNetwork();
}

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
        }
}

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
    if (auto* audio = AudioManager::Instance())
        audio->PlayMusic(menuMusic);
}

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
}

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
        case GameScreen::TeamSelection:
            break;
        case GameScreen::StoryChapterSelection:
        case GameScreen::StoryProgress:
            Log::WarningFormat(
                "MainMenuSceneManager: the story screens are not in the game yet; "
                "the menu opens on its own first screen");
            break;
        case GameScreen::FightScreen:
            screens->SetInitialScreen<FightScreen>();
            break;
    }
}

void MainMenuSceneManager::ShutDownLocalNetwork() {
    if (shutDownLocalNetwork)
        shutDownLocalNetwork();
}

void MainMenuSceneManager::OnSettingsButtonPressed() {
    MainScreen::ReportMissingTarget("OnSettingsButtonPressed", "settings popup (SettingsPopup)");
    PlayEffect(uiBeep);
}

void MainMenuSceneManager::IdentityManager_OnGameSaveSuccess() {
    Log::Info("TesmaroIdentity: Game saved successfully!");
}

void MainMenuSceneManager::IdentityManager_OnGameSaveFail(const std::string& message) {
    Log::ErrorFormat("TesmaroIdentity: Game was not saved. {0}", message);
    // The player is told once a run: every later save would say the same.
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->saveFailureShown)
        return;
    PopupManager* popups = PopupManager::Instance();
    MessageBoxPopup* box = popups != nullptr ? popups->ShowPopup<MessageBoxPopup>() : nullptr;
    if (box == nullptr)
        return;
    game->saveFailureShown = true;
    box->SetTitleText(kSaveFailedTitle);
    box->SetCaptionText(fmt::format("{0} {1}", kSaveFailedCaption, message));
    box->SetButtonText(Localization::GetString("UI.Button.OK"));
}

void MainMenuSceneManager::LeaveForTheFight() {
    Engine::SceneManager::LoadScene(kFightLoadingScene);
}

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
void MainMenuSceneManager::StoryModeManager_OnFightRequestFail(const std::string&) {
    LetThePlayerChooseAgain();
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

void MainMenuSceneManager::SplashScreen_OnPointerUp() {
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<MainScreen>();
    PlayEffect(uiContinue);
    StartRoutine(StartShowingBanner());
}

Engine::Routine MainMenuSceneManager::StartShowingBanner() {
    co_await Engine::WaitForSeconds(1.0);
    GameManager* game = GameManager::Instance();
    if (game == nullptr || game->savedData().realPurchaseMade)
        co_return;
    if (auto* ads = game->Get<AdsManagerCustom>())
        ads->ShowBanner();
}
