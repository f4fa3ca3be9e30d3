#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "foundation/Singleton.h"
#include "game/content/SavedData.h"
#include "game/core/GameEnums.h"
#include "platform/engine/Engine.h"

// The application object: the saved game, the state that passes between scenes on the road of a
// fight, and the managers that live below its object.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr const char* TypeName = "GameManager";
    static constexpr TemplateAttribute Template{"GameManager", true};

    static constexpr const char* kGemsCollectorLow = "achievement_gems_collector_low";
    static constexpr const char* kGemsCollectorHigh = "achievement_gems_collector_high";
    static constexpr float kRateMeSeconds = 300.0f;

    Engine::Color ambientColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool showingVideo = false;
    DificultyLevel dificultyLevel = DificultyLevel::Beginner;
    float timeForRateMe = 0;
    GameScreen mainMenuInitialScreen = GameScreen::Splash;
    PlayMode gameMode = PlayMode::Survival;
    bool isNetworkHost = false;
    float currentAspectRatio = 0;
    Engine::ScreenOrientation currentOrientation = Engine::ScreenOrientation::LandscapeLeft;
    bool bundleFinish = false;
    // A failed save has been shown to the player in this run (once is enough).
    bool saveFailureShown = false;

    Engine::Event<float> OnScreenAspectRatioChanged;
    Engine::Event<Engine::ScreenOrientation> OnScreenOrientationChanged;

    // The held saved game; a fresh record (constructor values) when none is held yet.
    SavedData& savedData();
    std::shared_ptr<SavedData> SharedSavedData();
    // Replaces the held record, completing what a loaded record may lack.
    void SetsavedData(std::shared_ptr<SavedData> data);

    // The manager registry: the first component of that kind on this object or below, cached
    // until it is destroyed.
    template <typename T>
    T* Get() {
        GameManager* self = Instance();
        if (self == nullptr)
            return nullptr;
        auto& slot = self->registry_[std::type_index(typeid(T))];
        if (Engine::Component* cached = slot.Get())
            return static_cast<T*>(cached);
        T* found = self->gameObject().template GetComponentInChildren<T>(true);
        slot = found;
        return found;
    }

    // Applies the currency achievements, then stores the saved game.
    void SaveGame();
    void CheckFirstRun();
    void StartTimeTracking();
    void CheckForLaunchVideoAd();
    void CheckConnection();
    // Writes "Screenshot WxH YYYYmmdd-HHMMSS.png" in the pictures folder.
    void TakeScreenshot();
    static constexpr const char* kScreenshotPrefix = "Screenshot ";
    void ExitApplication();
    void DeleteData();

    // Opens the rating popup; the settings popups set it.
    static inline std::function<void()> openRateMePopup;

    // Where the current language comes from (localization sets it); "en" until then.
    static inline std::function<std::string()> currentLanguage;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine StartWatchingScreen();
    Engine::Routine StartChronometer();
    Engine::Routine StartTakingScreenshot();

    std::shared_ptr<SavedData> persistentData;
    std::map<std::type_index, Engine::Ref<Engine::Component>> registry_;
};
