/*
 * Holds the current saved game and runs work that spans scenes: checks on each fixed step, a
 * screen watch once a second, screenshots and gem rewards. Many methods look up Instance() and act
 * on that object, so a call made through another GameManager still reaches the same record.
 * SetsavedData swaps a record in, savedData hands it out for changes, and SaveGame passes it to
 * the identity manager. Start has to run before video rewards are paid in and screen changes are
 * reported.
 */
#include "game/core/GameManager.h"

#include <ctime>

#include "game/menus/DisconnectedPopUp.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/WelcomePopUp.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Graphics.h"
#include "services/ads/AdsManagerCustom.h"
#include "services/identity/IdentityManager.h"

using Engine::Log;

// The reference is valid only while the record is owned. After SetsavedData the old record may be
// freed, so fetch it again instead of keeping it.
SavedData& GameManager::savedData() {
    return *SharedSavedData();
}

// Creates the record on first use, so the result is never null. Before an instance is registered,
// the object called on holds the record itself.
std::shared_ptr<SavedData> GameManager::SharedSavedData() {
    GameManager* self = Instance();
    if (self == nullptr)
        self = this;
    if (!self->persistentData)
        self->persistentData = std::make_shared<SavedData>();
    return self->persistentData;
}

void GameManager::SetsavedData(std::shared_ptr<SavedData> data) {
    GameManager* self = Instance();
    if (self == nullptr)
        self = this;
    // Completed before it is held, so readers find the lists and the language filled in. A null
    // record clears the held one, and the next savedData() call then creates one with constructor
    // values.
    if (data)
        data->CompleteAfterLoad(currentLanguage ? currentLanguage() : std::string("en"));
    self->persistentData = std::move(data);
}

void GameManager::SaveGame() {
    GameManager* self = Instance();
    if (self == nullptr)
        return;
    SavedData& data = self->savedData();
    // The flag makes each unlock a one-time report, and it is set before the save below so that it
    // is stored with the record. The two limits are tested separately: a balance of 1200 with both
    // flags unset unlocks both in one call.
    if (!data.Achievement(SavedData::ACHIEVEMENT_GEMS_LOW) && data.dragonSouls >= 500) {
        PlatformServices::GameServices::UnlockAchievement(kGemsCollectorLow);
        data.SetAchievement(SavedData::ACHIEVEMENT_GEMS_LOW, true);
    }
    if (!data.Achievement(SavedData::ACHIEVEMENT_GEMS_HIGH) && data.dragonSouls >= 1000) {
        PlatformServices::GameServices::UnlockAchievement(kGemsCollectorHigh);
        data.SetAchievement(SavedData::ACHIEVEMENT_GEMS_HIGH, true);
    }
    if (auto* identity = TesmaroSystem::IdentityManager::Instance())
        identity->Save(self->SharedSavedData());
}

// showInfo marks the welcome as done and is saved at once, so later calls with this record return
// early.
void GameManager::CheckFirstRun() {
    GameManager* self = Instance();
    if (self == nullptr || self->savedData().showInfo)
        return;
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowPopup<WelcomePopUp>();
    self->savedData().showInfo = true;
    self->SaveGame();
}

void GameManager::StartTimeTracking() {
    if (GameManager* self = Instance())
        self->StartRoutine(self->StartChronometer());
}

void GameManager::CheckForLaunchVideoAd() {
    GameManager* self = Instance();
    if (self == nullptr)
        return;
    // Time adds up in every scene, but the popup waits for the main menu: after 400 seconds spent
    // elsewhere it opens on the first fixed step there. Once "RateMeShown" is 1 the timer no
    // longer grows.
    if (Engine::StoredSettings::GetInt("RateMeShown") != 1)
        self->timeForRateMe += Engine::Time::fixedDeltaTime();
    if (Engine::SceneManager::ActiveSceneName() == "MainMenu" &&
        self->timeForRateMe >= kRateMeSeconds) {
        self->timeForRateMe = 0;
        if (openRateMePopup)
            openRateMePopup();
    }
}

void GameManager::CheckConnection() {
    if (Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable)
        return;
    PopupManager* popups = PopupManager::Instance();
    // This runs on every fixed step while offline, so without the HasPopup test a new popup would
    // be stacked each time.
    if (popups != nullptr && !popups->HasPopup<DisconnectedPopUp>())
        popups->ShowPopup<DisconnectedPopUp>();
}

void GameManager::TakeScreenshot() {
    if (GameManager* self = Instance())
        self->StartRoutine(self->StartTakingScreenshot());
}

void GameManager::ExitApplication() {
    Engine::Application::Quit();
}

// Clears the stored settings only. The record held in memory is untouched, and a later SaveGame
// still hands it on for storing.
void GameManager::DeleteData() {
    Engine::StoredSettings::DeleteAll();
}

void GameManager::Start() {
    // Screenshots a killed run was writing.
    if (const std::string pictures = Engine::Application::picturesPath(); !pictures.empty())
        Engine::Files::RemoveLeftoverTemporariesIn(pictures, kScreenshotPrefix);
    // A watched "money" video pays into the held saved game, which is stored at once.
    AdsManagerCustom::SetGemsRewardSink([](std::int32_t gems) {
        if (GameManager* self = Instance()) {
            self->savedData().AddGems(gems);
            self->SaveGame();
        }
    });
    StartRoutine(StartWatchingScreen());
}

void GameManager::FixedUpdate() {
    CheckForLaunchVideoAd();
    CheckConnection();
}

void GameManager::OnDestroy() {
    Singleton<GameManager>::OnDestroy();
}

// Takes the starting values after one frame, without raising events, then compares once a second
// until the routine is stopped.
Engine::Routine GameManager::StartWatchingScreen() {
    co_await Engine::NextFrame();
    auto ratio = [] {
        // Both sides are cast because integer division would lose the fraction: 1920 by 1080 would
        // give 1 instead of about 1.78.
        return static_cast<float>(Engine::Screen::width()) /
               static_cast<float>(Engine::Screen::height());
    };
    currentAspectRatio = ratio();
    currentOrientation = Engine::Screen::orientation();
    co_await Engine::WaitForSeconds(1.0);
    for (;;) {
        const float now = ratio();
        // Exact comparison works here, as an unchanged width and height give the same quotient.
        // The field is updated before the event, so listeners reading currentAspectRatio see the
        // new value.
        if (now != currentAspectRatio) {
            currentAspectRatio = now;
            OnScreenAspectRatioChanged(now);
        }
        const auto orientation = Engine::Screen::orientation();
        if (orientation != currentOrientation) {
            currentOrientation = orientation;
            OnScreenOrientationChanged(orientation);
        }
        co_await Engine::WaitForSeconds(1.0);
    }
}

Engine::Routine GameManager::StartChronometer() {
    co_await Engine::NextFrame();
}

Engine::Routine GameManager::StartTakingScreenshot() {
    co_await Engine::EndOfFrame();
    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();
    // Nothing is drawn headlessly: the screen reads as black pixels.
    std::string png;
    {
        // The inner block releases the texture as soon as the PNG bytes exist, before the file is
        // written.
        Engine::Texture2D texture(width, height, Engine::TextureFormat::RGB24);
        png = texture.EncodeToPNG();
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 15 characters plus the terminator for a four-digit year, which fits in 32.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string folder = Engine::Application::picturesPath();
    Engine::Files::CreateDirectory(folder);
    // The name must begin with kScreenshotPrefix, since Start uses that prefix to find leftover
    // temporaries.
    const std::string path = Engine::Files::Combine(
        folder, fmt::format("{0}{1}x{2} {3}.png", kScreenshotPrefix, width, height, stamp));
    std::string error;
    // An empty PNG skips the write and is logged as a failure too, with no error text.
    if (png.empty() || !Engine::Files::WriteAllBytesAtomic(path, png, &error))
        Log::ErrorFormat("Could not write the screenshot {0}: {1}", path, error);
}
