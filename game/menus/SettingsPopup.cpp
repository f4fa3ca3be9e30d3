#include "game/menus/SettingsPopup.h"

#include "foundation/system/StringExtensions.h"
#include "game/content/AudioManager.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/devtools/CheatController.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/SwitchToAuthManager.h"
#include "platform/fight/Package.h"
#include "platform/services/GameServices.h"
#include "services/identity/IdentityManager.h"

using Extensions::System::EqualsIgnoreCase;

void SettingsPopup::Awake() {
    Popup::Awake();
    toogleSet = false;
    if (Engine::Image* icon = languageIcon.Get())
        icon->sprite = EqualsIgnoreCase(Localization::CurrentLanguage(), "es") ? esIcon : enIcon;
    const SavedData& data = GameManager::Instance()->savedData();
    // As a press would: the change handlers run, and the services one ignores it until set.
    if (Engine::Toggle* toggle = musicToggle.Get())
        toggle->SetIsOn(data.musicOn);
    if (Engine::Toggle* toggle = soundToggle.Get())
        toggle->SetIsOn(data.soundOn);
    // Only a stored mode of 1 shows as on; SwitchSavingToGuest stores 0, so the toggle comes up
    // off the next time.
    if (Engine::Toggle* toggle = servicesToogle.Get())
        toggle->SetIsOn(Engine::StoredSettings::GetInt(SwitchToAuthManager::kAuthModeKey) == 1);
    toogleSet = true;
}

void SettingsPopup::MusicSwitch(bool active) {
    GameManager* game = GameManager::Instance();
    game->savedData().musicOn = active;
    // Menu and fight audio are set separately: the mute flag is the opposite of the switch, while
    // the fight package takes a volume of 1 or 0.
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetMusicMuted(!active);
    Fight::Package::SetMusicVolume(active ? 1.0f : 0.0f);
    game->SaveGame();
}

void SettingsPopup::SoundSwitch(bool active) {
    GameManager* game = GameManager::Instance();
    game->savedData().soundOn = active;
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetEffectSoundMuted(!active);
    Fight::Package::SetSoundFXVolume(active ? 1.0f : 0.0f);
    game->SaveGame();
}

void SettingsPopup::SwitchLanguage() {
    GameManager* game = GameManager::Instance();
    SavedData& data = game->savedData();
    // Describes the language being left: from "en" the next one is "es", and the icon becomes
    // esIcon.
    const bool english = EqualsIgnoreCase(data.language.value_or(""), "en");
    const char* next = english ? "es" : "en";
    data.language = next;
    Localization::SetCurrentLanguage(next);
    if (Engine::Image* icon = languageIcon.Get())
        icon->sprite = english ? esIcon : enIcon;
    game->SaveGame();
}

void SettingsPopup::GameServicesValueChange(bool value) {
    if (!toogleSet)
        return;
    GameManager* game = GameManager::Instance();
    game->SaveGame();
    if (SwitchToAuthManager* switcher = SwitchToAuthManager::Instance()) {
        if (value) {
            // The sign-in answers later: a save sent now would find no one signed in. The game
            // is saved again once the switch has settled.
            switcher->OnSwitchToAuthFinished.Remove(
                this, &SettingsPopup::SwitchToAuthManager_OnSwitchToAuthFinished);
            switcher->OnSwitchToAuthFinished.Add(
                this, &SettingsPopup::SwitchToAuthManager_OnSwitchToAuthFinished);
            switcher->SwitchToAuth();
            return;
        }
        switcher->SwitchToGuest();
    }
    if (!value)
        SwitchSavingToGuest();
    game->SaveGame();
}

void SettingsPopup::SwitchToAuthManager_OnSwitchToAuthFinished() {
    if (SwitchToAuthManager* switcher = Engine::FindObjectOfType<SwitchToAuthManager>())
        switcher->OnSwitchToAuthFinished.Remove(
            this, &SettingsPopup::SwitchToAuthManager_OnSwitchToAuthFinished);
    // The switch remembers signed-in saving only once the chosen game is stored there.
    if (Engine::StoredSettings::GetInt(SwitchToAuthManager::kAuthModeKey) == 1) {
        if (GameManager* game = GameManager::Instance())
            game->SaveGame();
        return;
    }
    // It failed and the game stays with the guest: the toggle says so, and so does a message.
    toogleSet = false;
    if (Engine::Toggle* toggle = servicesToogle.Get())
        toggle->SetIsOn(false);
    toogleSet = true;
    PopupManager* popups = PopupManager::Instance();
    MessageBoxPopup* box = popups != nullptr ? popups->ShowPopup<MessageBoxPopup>() : nullptr;
    if (box == nullptr)
        return;
    box->SetTitleText(Localization::GetString(kSignInFailedTitleKey));
    box->SetCaptionText(Localization::GetString(kSignInFailedCaptionKey));
    box->SetButtonText(Localization::GetString("UI.Button.OK"));
}

void SettingsPopup::SwitchSavingToGuest() {
    // The toggle off must mean what it shows: saving goes to the guest store from now on, and
    // the next start opens it.
    auto* identity = TesmaroSystem::IdentityManager::Instance();
    if (identity == nullptr)
        return;
    if (!identity->IsGuest())
        identity->InitializeAsGuest();
    Engine::StoredSettings::SetInt(SwitchToAuthManager::kAuthModeKey, 0);
    Engine::StoredSettings::Save();
    // The guest store takes the game once its login is done.
    if (!identity->IsLoggedIn()) {
        // Removing first keeps a single registration if the toggle is turned off again before the
        // login ends. The handler is added before LogIn so that a login finishing at once is still
        // heard.
        identity->OnLogInSuccess.Remove(this, &SettingsPopup::IdentityManager_OnLogInSuccess);
        identity->OnLogInSuccess.Add(this, &SettingsPopup::IdentityManager_OnLogInSuccess);
        identity->LogIn();
    }
}

// Works once per subscription: it unsubscribes before saving, so later logins do not save through
// this popup.
void SettingsPopup::IdentityManager_OnLogInSuccess() {
    if (auto* identity = TesmaroSystem::IdentityManager::Instance())
        identity->OnLogInSuccess.Remove(this, &SettingsPopup::IdentityManager_OnLogInSuccess);
    if (GameManager* game = GameManager::Instance())
        game->SaveGame();
}

void SettingsPopup::OnDestroy() {
    if (auto* identity = Engine::FindObjectOfType<TesmaroSystem::IdentityManager>())
        identity->OnLogInSuccess.Remove(this, &SettingsPopup::IdentityManager_OnLogInSuccess);
    if (SwitchToAuthManager* switcher = Engine::FindObjectOfType<SwitchToAuthManager>())
        switcher->OnSwitchToAuthFinished.Remove(
            this, &SettingsPopup::SwitchToAuthManager_OnSwitchToAuthFinished);
}

void SettingsPopup::ShowAchievements() {
    PlatformServices::GameServices::GetAchievementsClient();
}

void SettingsPopup::SearchAndOpenCheatsPanel() {
    Engine::GameObject* panel = Engine::Runtime::Current().FindWithTag(kCheatsPanelTag);
    CheatController* cheats = panel != nullptr ? panel->GetComponent<CheatController>() : nullptr;
    if (cheats == nullptr) {
        Engine::Log::Info("SettingsPopup: this scene has no cheats panel");
        return;
    }
    // The developer scenes hide the panel through its fade group; only the controller brings
    // it back visible and interactable.
    panel->SetActive(true);
    cheats->Show();
}
