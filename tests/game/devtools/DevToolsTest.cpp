/*
 * These tests cover the developer tools: the frame rate label, the cheat panel and the screen that
 * starts a test match from two fighters and a stage. The counter test replaces the engine runtime
 * to get a known frame length. The other two fixtures build on the fight flow support and add
 * their component to a fresh object. For a match, button presses choose the mode, fighters and
 * stage, and the match scene loads when enough of its own downloads have succeeded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/content/Localization.h"
#include "game/devtools/CheatController.h"
#include "game/devtools/FPSManager.h"
#include "game/devtools/TestingSelectionScreen.h"
#include "tests/game/fight/FightFlowSupport.h"

namespace {

class FPSManagerTest : public GameFixture {
protected:
    // The counter with its label, on a clock of `fps` frames a second.
    FPSManager* MakeCounter(float fps) {
        // The frame length is given when a runtime is constructed, so the fixture's own runtime is
        // torn down first and a new one made with the same data folder.
        runtime.reset();
        Engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.frameSeconds = 1.0f / fps;
        runtime = std::make_unique<Engine::Runtime>(options);
        // The new runtime needs the game's templates before Instance can build the counter from
        // them.
        RegisterGameTemplates();
        FPSManager* counter = FPSManager::Instance();
        label = counter->fpsText.Get();
        return counter;
    }
    Engine::Text* label = nullptr;
};

// At 1/30 of a second a frame, one second holds 30 frames. Three periods in a row must show the
// same text, so no frame may be lost or carried over between them.
TEST_F(FPSManagerTest, ShowsThirtyAtThirtyFramesASecond) {
    FPSManager* counter = MakeCounter(30.0f);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->gameObject().activeSelf());
    for (int period = 0; period < 3; ++period) {
        runtime->RunFor(1.0);
        EXPECT_EQ(label->text, "FPS: 30.00");
    }
    EXPECT_NEAR(FPSManager::CurrentFPS(), 30.0f, 0.01f);
    // It outlives scene loads.
    Engine::SceneManager::RegisterScene("Next", [] {});
    Engine::SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_EQ(FPSManager::Instance(), counter);
}

TEST_F(FPSManagerTest, APausedGameStillShowsARate) {
    MakeCounter(30.0f);
    // A time scale of zero stops game time. A rate worked out from scaled frame time would divide
    // by zero here, so the label has to follow real frame time.
    Engine::Time::SetTimeScale(0.0f);
    runtime->RunFor(2.0);
    EXPECT_EQ(label->text, "FPS: 30.00");
    EXPECT_FALSE(std::isnan(FPSManager::CurrentFPS()));
}

class CheatControllerTest : public FightFlowFixture {
protected:
    void SetUp() override {
        FightFlowFixture::SetUp();
        // The cheats save the game, and the tests read the stored file, which needs an identity.
        identity = MakeGuestIdentity();
        auto* panel = Engine::GameObject::Create("CheatsPanel");
        panel->SetTag(CheatController::kTag);
        // The group goes on the panel before the controller, which shows and hides the panel
        // through it.
        panel->AddComponent<Engine::CanvasGroup>();
        cheats = panel->AddComponent<CheatController>();
    }
    TesmaroSystem::IdentityManager* identity = nullptr;
    CheatController* cheats = nullptr;
};

// Obtaining adds 1000 to the 25 gems, while removing sets the balance to zero instead of taking
// the 1000 back. The pauses give each save time to reach the file.
TEST_F(CheatControllerTest, RemoveAfterObtainLeavesNoGemsAndBothAreStored) {
    game->savedData().dragonSouls = 25;
    cheats->ObtainGems();
    EXPECT_EQ(game->savedData().dragonSouls, 1025);
    runtime->RunFor(0.5);
    EXPECT_EQ(StoredGame().dragonSouls, 1025);
    cheats->RemoveGems();
    EXPECT_EQ(game->savedData().dragonSouls, 0);
    runtime->RunFor(0.5);
    EXPECT_EQ(StoredGame().dragonSouls, 0);
}

TEST_F(CheatControllerTest, SwitchingTheLanguageTwiceReturnsToTheFirst) {
    const struct {
        const char* start;
        const char* once;
        // English in either letter case switches to Spanish, and anything else switches to
        // English. French therefore goes to English and then Spanish, and never comes back to
        // French.
        const char* twice;
    } cases[] = {{"en", "es", "en"}, {"EN", "es", "en"}, {"es", "en", "es"}, {"fr", "en", "es"}};
    for (const auto& c : cases) {
        Localization::SetCurrentLanguage(c.start);
        cheats->SwitchLanguage();
        EXPECT_EQ(Localization::CurrentLanguage(), c.once) << c.start;
        cheats->SwitchLanguage();
        EXPECT_EQ(Localization::CurrentLanguage(), c.twice) << c.start;
    }
}

// No frames are run between the calls and the checks, so both changes must be complete when the
// call returns.
TEST_F(CheatControllerTest, ShowAndHideFadeThePanel) {
    auto* group = cheats->GetComponent<Engine::CanvasGroup>();
    cheats->Hide();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    cheats->Show();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
}

TEST_F(CheatControllerTest, DeleteAllDataStoresANewGameAndRestarts) {
    std::vector<std::string> loads;
    Engine::SceneManager::RegisterScene("Preloader", [] {});
    Engine::SceneManager::sceneLoaded().Add(
        [&](const Engine::Scene& s) { loads.push_back(s.name()); });
    game->savedData().dragonSouls = 777;
    cheats->DeleteAllData();
    runtime->RunFor(0.5);
    // The new game's own balance is not fixed here; it only has to differ from 777 and match what
    // was stored.
    EXPECT_NE(game->savedData().dragonSouls, 777);
    EXPECT_EQ(StoredGame().dragonSouls, game->savedData().dragonSouls);
    EXPECT_EQ(loads, std::vector<std::string>{"Preloader"});
}

class TestingSelectionTest : public FightFlowFixture {
protected:
    // The fighter's definition cannot be found any more.
    void BreakDownload(int id) {
        // The fighter is authored again with a path at which nothing is registered, so the next
        // request for its definition fails, even if an earlier one succeeded.
        characters->characterSet->gameCharacters[id]->Author([] {
            GameCharacter::Authoring a;
            a.definitionPath.androidResourcePath =
                ResourcePath(ResourceLocation::Resources, "Fighters/Nowhere");
            return a;
        }());
    }
    void SetUp() override {
        FightFlowFixture::SetUp();
        // The screen loads the match by its index, so the empty scene has to be registered under
        // that index.
        Engine::SceneManager::RegisterScene(
            "Match", [] {}, TestingSelectionScreen::kMatchSceneIndex);
        Engine::SceneManager::sceneLoaded().Add(
            [this](const Engine::Scene& s) { loads.push_back(s.name()); });
        auto* go = Engine::GameObject::Create("TestingSelectionScreen");
        screen = go->AddComponent<TestingSelectionScreen>();
        // The stand-in match scene would take it away.
        Engine::DontDestroyOnLoad(go);
    }
    // Order matters: the first press chooses for player one and the second for player two.
    void Pick(int playerOne, int playerTwo) {
        screen->OnPointerUp(playerOne);
        screen->OnPointerUp(playerTwo);
    }

    TestingSelectionScreen* screen = nullptr;
    std::vector<std::string> loads;
    // As a member it exists before SetUp runs, so it also catches what is logged there.
    Engine::LogCapture log;
};

TEST_F(TestingSelectionTest, AVersusMatchLoadsOnceBothFightersAreDownloaded) {
    screen->NormalButton();
    EXPECT_EQ(game->gameMode, PlayMode::Versus);
    Pick(0, 2);
    EXPECT_EQ(screen->PlayerOneCharacter(), 0);
    EXPECT_EQ(screen->PlayerTwoCharacter(), 2);
    screen->StageButtonPressed(1);
    ASSERT_TRUE(runtime->RunUntil([&] { return !loads.empty(); }, 2.0));
    EXPECT_EQ(loads, std::vector<std::string>{"Match"});
    // A versus match needs two finished downloads, one for each side.
    EXPECT_EQ(screen->loadedCharacters, 2);
}

// Fighter 3 belongs to neither side. Its answers come twice before the stage is pressed and once
// after; if they counted, the match could start before fighters 0 and 1 were ready.
TEST_F(TestingSelectionTest, DownloadsItDidNotAskForDoNotCount) {
    screen->NormalButton();
    Pick(0, 1);
    // A download of another fighter answers before the match's own.
    characters->OnCharacterDefinitionDownloadSuccess(3);
    characters->OnCharacterDefinitionDownloadSuccess(3);
    screen->StageButtonPressed(0);
    EXPECT_EQ(screen->loadedCharacters, 0);
    characters->OnCharacterDefinitionDownloadSuccess(3);
    EXPECT_EQ(screen->loadedCharacters, 0);
    ASSERT_TRUE(runtime->RunUntil([&] { return !loads.empty(); }, 2.0));
    EXPECT_EQ(screen->loadedCharacters, 2);
}

TEST_F(TestingSelectionTest, EachMatchCountsFromZero) {
    screen->NormalButton();
    Pick(0, 1);
    screen->StageButtonPressed(0);
    ASSERT_TRUE(runtime->RunUntil([&] { return !loads.empty(); }, 2.0));
    // The next match of the same screen: one of its two downloads fails, so it must not start
    // on the count the first match left.
    loads.clear();
    BreakDownload(1);
    screen->StageButtonPressed(0);
    runtime->RunFor(1.0);
    // Fighter 0 answers again and fighter 1 fails, so the new count stops at 1. Added to the 2 of
    // the first match it would have been enough to start.
    EXPECT_EQ(screen->loadedCharacters, 1);
    EXPECT_TRUE(loads.empty());
}

// Fighter 0 brings the count to 1 and the failure of fighter 2 adds nothing, so the needed 2 is
// not reached and no scene loads.
TEST_F(TestingSelectionTest, AFailedDownloadIsOnlyLoggedAndTheMatchKeepsWaiting) {
    BreakDownload(2);
    screen->NormalButton();
    Pick(0, 2);
    screen->StageButtonPressed(0);
    runtime->RunFor(1.0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[TestingSelectionScreen] Full character was not loaded. "));
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(screen->loadedCharacters, 1);
}

// The other side's fighter is chosen on another machine, so one pick and one finished download are
// enough here.
TEST_F(TestingSelectionTest, AnOnlineMatchWaitsForPlayerOneOnly) {
    screen->HostOnlineButton();
    EXPECT_EQ(game->gameMode, PlayMode::Online);
    EXPECT_TRUE(game->isNetworkHost);
    screen->OnPointerUp(2);
    screen->StageButtonPressed(0);
    ASSERT_TRUE(runtime->RunUntil([&] { return !loads.empty(); }, 2.0));
    EXPECT_EQ(screen->loadedCharacters, 1);
}

TEST_F(TestingSelectionTest, ALoadedStageBecomesTheFightsStage) {
    // The stage events are raised directly, without a load. Success hands the definition to the
    // fight manager, and failure appends the reason to the logged text.
    stages->OnStageLoadSuccess(stageDefinitions[1]);
    EXPECT_EQ(fights->stageDefinition, stageDefinitions[1]);
    stages->OnStageLoadFail("gone");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[TestingSelectionScreen] Stage character was not loaded. gone"));
}

}  // namespace
