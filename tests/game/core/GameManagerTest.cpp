/*
 * The tests exercise the persistent GameManager: its fresh record, saving, achievements, timed
 * checks, screenshots and the lookup of other managers. The first call to Instance builds it, and
 * it then stays through scene loads. Saves reach the guest file through an identity, so tests that
 * read stored data make one first. Time-based behaviour is tested by running the engine clock to
 * just before and just after a limit.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/content/CharacterManager.h"
#include "game/content/DynamicAssetManager.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/WelcomePopUp.h"
#include "platform/services/GameServices.h"
#include "services/TesmaroUtils.h"
#include "services/achievements/StandaloneAchievements.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/StandaloneLogin.h"
#include "services/storage/StandaloneStorage.h"
#include "support/GameFixture.h"

using PlatformServices::GameServices;
using TesmaroSystem::IdentityManager;

namespace {

class GameManagerTest : public GameFixture {
protected:
    IdentityManager* MakeIdentity() { return MakeGuestIdentity(); }
    std::vector<std::string> Unlocked() { return GameServices::Asked().unlockedAchievements; }
};

TEST_F(GameManagerTest, FirstAccessBuildsThePersistentManagerWithAFreshRecord) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameObject().name(), "GameManager");
    EXPECT_EQ(gm->savedData().dragonSouls, 50);
    EXPECT_FALSE(gm->savedData().rewards.has_value());
    EXPECT_EQ(gm->gameMode, PlayMode::Survival);
    EXPECT_EQ(gm->mainMenuInitialScreen, GameScreen::Splash);
    EXPECT_EQ(gm->dificultyLevel, DificultyLevel::Beginner);
    Engine::SceneManager::RegisterScene("Other", [] {});
    Engine::SceneManager::LoadScene("Other");
    // The scene change is carried out while frames run; the same pointer afterwards shows that the
    // manager outlived it.
    Frames(2);
    EXPECT_EQ(GameManager::Instance(), gm);
}

TEST_F(GameManagerTest, SaveStoresTheFreshRecordThroughTheIdentity) {
    IdentityManager* identity = MakeIdentity();
    ASSERT_TRUE(identity->IsLoggedIn());
    GameManager::Instance()->SaveGame();
    // The file is read only after some running time, as the write need not be complete when
    // SaveGame returns.
    runtime->RunFor(0.2);
    ASSERT_FALSE(GuestFileText().empty());
    EXPECT_EQ(StoredGame().dragonSouls, 50);
}

TEST_F(GameManagerTest, CurrencyAchievementsUnlockOnceEach) {
    MakeIdentity();
    GameManager* gm = GameManager::Instance();
    struct Step {
        int gems;
        std::vector<std::string> unlocked;
    };
    const std::string low = GameManager::kGemsCollectorLow, high = GameManager::kGemsCollectorHigh;
    // The second column is the whole list of unlocks so far, not what a single step adds. At 700
    // gems it still holds one entry, so saving again above 500 does not report the low achievement
    // twice; 1000 then adds the high one.
    const Step steps[] = {
        {499, {}}, {500, {low}}, {700, {low}}, {1000, {low, high}}, {5000, {low, high}}};
    for (const Step& s : steps) {
        gm->savedData().dragonSouls = s.gems;
        gm->SaveGame();
        EXPECT_EQ(Unlocked(), s.unlocked) << s.gems;
    }
    // Both at once in one save.
    RestartGame();
    MakeIdentity();
    GameManager::Instance()->savedData().dragonSouls = 1000;
    GameManager::Instance()->SaveGame();
    // A jump straight to 1000 passes both limits, and the low achievement is reported before the
    // high one.
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{low, high}));
    EXPECT_TRUE(GameManager::Instance()->savedData().Achievement(SavedData::ACHIEVEMENT_GEMS_HIGH));
}

TEST_F(GameManagerTest, RateMeCountsInEveryScenePopsInMainMenuAndStopsOnceRated) {
    int opened = 0;
    GameManager::openRateMePopup = [&] { ++opened; };
    Engine::SceneManager::RegisterScene("Logo", [] {});
    Engine::SceneManager::RegisterScene("MainMenu", [] {});
    Engine::SceneManager::LoadScene("Logo");
    Frames(1);
    // This first access creates the manager, and with it the count towards the popup.
    GameManager::Instance();
    // More than 300 seconds pass outside the main menu: the popup becomes due but is held back
    // until that scene loads.
    runtime->RunFor(301);
    EXPECT_EQ(opened, 0);
    Engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_EQ(opened, 1);
    // Opening the popup starts a new count. After 299 seconds nothing has happened, and two more
    // seconds pass the 300 mark.
    runtime->RunFor(299);
    EXPECT_EQ(opened, 1);
    runtime->RunFor(2);
    EXPECT_EQ(opened, 2);

    // Once this setting is 1, even 400 seconds in the main menu open nothing.
    Engine::StoredSettings::SetInt("RateMeShown", 1);
    runtime->RunFor(400);
    EXPECT_EQ(opened, 2);
    // The hook is static and refers to a local variable, so it must be cleared before the test
    // returns.
    GameManager::openRateMePopup = nullptr;
}

TEST_F(GameManagerTest, ScreenWatchComparesOnceASecond) {
    GameManager* gm = GameManager::Instance();
    std::vector<float> ratios;
    int turned = 0;
    gm->OnScreenAspectRatioChanged.Add([&](float r) { ratios.push_back(r); });
    gm->OnScreenOrientationChanged.Add([&](Engine::ScreenOrientation) { ++turned; });
    // These frames let the manager take the starting ratio of 16:9 before the screen is turned.
    Frames(3);
    EXPECT_FLOAT_EQ(gm->currentAspectRatio, 1920.0f / 1080.0f);
    Engine::Screen::SetResolution(1080, 1920);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    // The three frames and 0.8 seconds stay within the first second, so the change is not noticed
    // yet. Another 0.3 seconds cross it.
    runtime->RunFor(0.8);
    EXPECT_EQ(turned, 0);
    runtime->RunFor(0.3);
    EXPECT_EQ(turned, 1);
    // The turn gives a single ratio event, with 1080 / 1920 = 0.5625. The later three seconds
    // bring no further turn event, because a comparison without a difference raises nothing.
    ASSERT_EQ(ratios.size(), 1u);
    EXPECT_FLOAT_EQ(ratios[0], 1080.0f / 1920.0f);
    runtime->RunFor(3);
    EXPECT_EQ(turned, 1);
}

// The second call finds the first run already marked in the record, so the canvas holds one
// welcome popup rather than two.
TEST_F(GameManagerTest, FirstRunCheckOpensTheWelcomeOnceAndSaves) {
    MakeIdentity();
    GameManager::Instance()->CheckFirstRun();
    GameManager::Instance()->CheckFirstRun();
    Engine::Canvas* canvas = PopupManager::Instance()->childCanvas.Get();
    EXPECT_EQ(canvas->GetComponentsInChildren<WelcomePopUp>().size(), 1u);
    EXPECT_TRUE(GameManager::Instance()->savedData().showInfo);
}

TEST_F(GameManagerTest, ScreenshotWritesAPngOfTheScreenSize) {
    // A small, unequal size keeps the image light and would reveal swapped width and height in the
    // file name.
    Engine::Screen::SetResolution(64, 32);
    GameManager::Instance()->TakeScreenshot();
    Frames(1);
    const std::string folder = Engine::Application::picturesPath();
    auto files = Engine::Files::List(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].find("Screenshot 64x32 "), std::string::npos);
    auto bytes = Engine::Files::ReadAllBytes(files[0]);
    ASSERT_TRUE(bytes && bytes->size() > 8);
    // A PNG file begins with an eight-byte signature whose second to fourth bytes are these
    // letters.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
}

}  // namespace

namespace {

// A type the manager's template does not carry, so the first lookup has to come back null.
struct SomeManager : Engine::Component {};

// A lookup that found nothing is not remembered: the component added afterwards is found.
TEST_F(GameManagerTest, RegistryFindsManagersBelowItsObjectAndForgetsDestroyedOnes) {
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->Get<SomeManager>(), nullptr);
    auto* child = Engine::GameObject::Create("Some", &gm->transform());
    auto* first = child->AddComponent<SomeManager>();
    EXPECT_EQ(gm->Get<SomeManager>(), first);
    // This one is not below the manager, so it must not be returned once the first is gone.
    Engine::GameObject::Create("Elsewhere")->AddComponent<SomeManager>();
    // Immediate destruction makes the first pointer invalid before the next lookup, which
    // therefore has to search again and find the second.
    Engine::DestroyImmediate(first);
    auto* second = child->AddComponent<SomeManager>();
    EXPECT_EQ(gm->Get<SomeManager>(), second);
}

}  // namespace

namespace {

TEST_F(GameManagerTest, TemplateCarriesTheShippedCatalogues) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm->Get<CharacterManager>(), nullptr);
    ASSERT_NE(gm->Get<StageManager>(), nullptr);
    ASSERT_NE(gm->Get<DynamicAssetManager>(), nullptr);
    // The character count is exact, so adding or removing a character in the template means
    // changing this number; the stage check sets only a lower bound.
    EXPECT_EQ(gm->Get<CharacterManager>()->CharacterCount(), 50);
    EXPECT_GE(gm->Get<StageManager>()->StageIdentifiers().size(), 4u);
}

}  // namespace
