#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Audio.h"

class ScreenManager;
class StoryChapter;

// Sets the main-menu scene up each time it loads: the fight-request and save subscriptions, one
// save, the sound switches, the screens' sounds and the screen the scene opens with.
class MainMenuSceneManager : public Engine::Component {
public:
    static constexpr const char* kFightLoadingScene = "FenraPreloader";
    // Keys of the notice that a save failed.
    static constexpr const char* kSaveFailedTitle = "Popup.SaveFailed.Title";
    static constexpr const char* kSaveFailedCaption = "Popup.SaveFailed.Caption";

    std::shared_ptr<Engine::AudioClip> uiBeep;
    std::shared_ptr<Engine::AudioClip> uiContinue;
    std::shared_ptr<Engine::AudioClip> uiBack;
    std::shared_ptr<Engine::AudioClip> menuMusic;

    // Stops the local-network host and client of the last network visit; set by the network
    // layer.
    static inline std::function<void()> shutDownLocalNetwork;

    // Opens the settings and saves the game when they are accepted (for scene buttons).
    void OnSettingsButtonPressed();

    void Awake() override;
    void OnDestroy() override;

    void IdentityManager_OnGameSaveSuccess();
    void IdentityManager_OnGameSaveFail(const std::string& message);
    void FightManager_OnFightPreparationReady();
    void FightManager_OnFightPreparationFail(const std::string& message);
    void SurvivalModeManager_OnFightRequestSuccess();
    void SurvivalModeManager_OnFightRequestFail(const std::string& message);
    void StoryModeManager_OnFightRequestSuccess();
    void StoryModeManager_OnFightRequestFail(const std::string& message);

private:
    void Subscribe();
    void ApplySoundSettings();
    void WireScreens();
    void ChooseInitialScreen();
    static bool ShowChapterVictory(ScreenManager& screens);
    void ShutDownLocalNetwork();
    void SplashScreen_OnPointerUp();
    void MainScreen_OnButtonPress();
    void Screen_OnBackButtonPress();
    void BackToMainScreen();
    void VersusMenu_OnSurvivalButtonPressed();
    void StorySelection_OnContinueConfirm(StoryChapter* chapter);
    void StoryProgress_OnBattleButtonPress();
    void StoryProgress_OnReturnButtonPress();
    // The fighters the saved game holds at level 3 or more (pickable), in catalogue order.
    static std::vector<int> PickableFighters();
    void SettingsPopup_OnPopupAccept();
    void PlayEffect(const std::shared_ptr<Engine::AudioClip>& clip);
    void LeaveForTheFight();
    void LetThePlayerChooseAgain();
    Engine::Routine StartShowingBanner();
};
