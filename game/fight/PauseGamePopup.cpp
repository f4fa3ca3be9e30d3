/*
 * Opening the popup pauses the fighting package, and ClosePanel resumes it. The two switches write
 * the saved setting, apply it to both the game's audio manager and the package, then save.
 */
#include "game/fight/PauseGamePopup.h"

#include "game/content/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/LeaveForMainMenu.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/YesNoPopup.h"
#include "platform/fight/Package.h"

using Fight::Package;

void PauseGamePopup::OnEnable() {
    Package::PauseGame(true);
}

void PauseGamePopup::Start() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr)
        return;
    // Set without notifying, so showing the stored state does not run the switch handlers, which
    // would apply and save it again.
    if (Engine::Toggle* toggle = musicToggle.Get())
        toggle->SetIsOnWithoutNotify(gm->savedData().musicOn);
    if (Engine::Toggle* toggle = soundToggle.Get())
        toggle->SetIsOnWithoutNotify(gm->savedData().soundOn);
}

void PauseGamePopup::ClosePanel() {
    Close();
    Package::PauseGame(false);
}

void PauseGamePopup::ReturnToMainMenu() {
    GameManager* gm = GameManager::Instance();
    if (gm != nullptr && gm->gameMode == PlayMode::Story) {
        // The fight stays paused while the question is open.
        if (PopupManager* popups = PopupManager::Instance())
            popups->ShowPopup<YesNoPopup>();
        // Close is used here instead of ClosePanel, because the latter would resume the fight.
        Close();
        return;
    }
    ShowInterstitialUnlessPurchased();
    // Lifts the pause before the main menu is loaded, so the package is not left paused.
    ClosePanel();
    LoadMainMenuOn(GameScreen::Main);
}

void PauseGamePopup::MusicSwitch(bool active) {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr)
        return;
    gm->savedData().musicOn = active;
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetMusicMuted(!active);
    Package::SetMusicVolume(active ? 1.0f : 0.0f);
    gm->SaveGame();
}

void PauseGamePopup::SoundSwitch(bool active) {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr)
        return;
    gm->savedData().soundOn = active;
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetEffectSoundMuted(!active);
    Package::SetSoundFXVolume(active ? 1.0f : 0.0f);
    gm->SaveGame();
}
