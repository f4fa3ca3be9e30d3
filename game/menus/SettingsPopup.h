#pragma once

#include <memory>

#include "game/navigation/Popup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

// Music, sound, language, saving through the signed-in services, the achievements view and, in
// the developer scenes, the cheats panel. Every change is saved at once.
class SettingsPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"SettingsPopup"};
    static constexpr const char* kCheatsPanelTag = "CheatsPanel";
    static constexpr const char* kSignInFailedTitleKey = "Settings.SignInFailed.Title";
    static constexpr const char* kSignInFailedCaptionKey = "Settings.SignInFailed.Caption";

    Engine::Ref<Engine::Toggle> musicToggle;
    Engine::Ref<Engine::Toggle> soundToggle;
    Engine::Ref<Engine::Toggle> servicesToogle;
    Engine::Ref<Engine::Image> languageIcon;
    std::shared_ptr<Engine::Sprite> enIcon;
    std::shared_ptr<Engine::Sprite> esIcon;
    // The toggles show the saved values: from now on a change is the player's.
    bool toogleSet = false;

    void MusicSwitch(bool active);
    void SoundSwitch(bool active);
    // English and Spanish, in turn.
    void SwitchLanguage();
    // On: saving through the signed-in services once the sign-in has completed (a failed one
    // says so and stays with the guest); off: back to the guest store.
    void GameServicesValueChange(bool value);
    void ShowAchievements();
    void SearchAndOpenCheatsPanel();

    void OnDestroy() override;

protected:
    void Awake() override;

private:
    void SwitchSavingToGuest();
    void IdentityManager_OnLogInSuccess();
    void SwitchToAuthManager_OnSwitchToAuthFinished();
};
