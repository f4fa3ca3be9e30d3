#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fight/FenraPreloader.h"
#include "platform/services/Analytics.h"
#include "scenes/FightScenes.h"
#include "tests/game/fight/FightFlowSupport.h"

namespace {

using PlatformServices::Analytics;
using PlatformServices::AnalyticsValue;

class FightPreparationTest : public FightFlowFixture {
protected:
    void SetUp() override {
        FightFlowFixture::SetUp();
        // The preparation's hand-over, without what follows it.
        Engine::SceneManager::RegisterScene("FenraPreloader", [] {});
        Engine::SceneManager::sceneLoaded().Add(
            [this](const Engine::Scene& s) { loads.push_back(s.name()); });
        fights->OnFightPreparationFail.Add([this](const std::string& m) { failures.push_back(m); });
        characters->OnCharacterDefinitionDownloadSuccess.Add([this](int id) {
            arrivals.push_back({id, Engine::Time::frameCount()});
        });
    }

    // Frames until the hand-over or the limit; the frame of the hand-over, or -1.
    std::int64_t FramesUntilHandOver(int limit = 20) {
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (!loads.empty())
                return Engine::Time::frameCount();
        }
        return -1;
    }

    std::vector<std::string> loads;
    std::vector<std::string> failures;
    struct Arrival {
        int id;
        std::int64_t frame;
    };
    std::vector<Arrival> arrivals;
};

TEST_F(FightPreparationTest, EverythingLoadedHandsOverInTheFrameOfTheRequest) {
    PreloadAll();
    fights->RequestFight(0, 1, 1);
    // Prepared before the request returns; the scene loads at the end of this frame.
    ASSERT_NE(fights->PlayerGameCharacter(), nullptr);
    EXPECT_EQ(fights->PlayerGameCharacter()->Name(), "Ayla");
    EXPECT_EQ(fights->FoeGameCharacter()->Name(), "Borr");
    EXPECT_EQ(fights->stageDefinition, stageDefinitions[1]);
    EXPECT_FALSE(fights->IsPreparing());
    Frames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"FenraPreloader"});
    EXPECT_TRUE(failures.empty());
}

TEST_F(FightPreparationTest, WaitsForAFighterStillLoadingThenHandsOverAtTheNextCheck) {
    Preload(0);
    PreloadStage(0);
    fights->RequestFight(0, 2, 0);
    EXPECT_EQ(fights->LoadedCharacters(), 1);
    EXPECT_TRUE(fights->IsPreparing());
    const std::int64_t handOver = FramesUntilHandOver();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].id, 2);
    ASSERT_GT(handOver, 0);
    // The routine checks once a frame: the frame of the arrival, or the next.
    EXPECT_LE(handOver - arrivals[0].frame, 1);
    EXPECT_EQ(fights->FoeGameCharacter()->Name(), "Cade");
    EXPECT_TRUE(characters->IsCharacterDownloaded(2));
}

TEST_F(FightPreparationTest, ReportsOfOtherFightersOrRepeatedOnesDoNotAdvance) {
    Preload(0);
    PreloadStage(0);
    fights->RequestFight(0, 2, 0);
    // A menu's load of a third fighter, and the player's fighter reported once more.
    characters->OnCharacterDefinitionDownloadSuccess(3);
    characters->OnCharacterDefinitionDownloadSuccess(0);
    EXPECT_EQ(fights->LoadedCharacters(), 1);
    Frames(1);
    EXPECT_TRUE(loads.empty());
    EXPECT_GT(FramesUntilHandOver(), 0);
    EXPECT_EQ(fights->FoeGameCharacter()->Name(), "Cade");
}

TEST_F(FightPreparationTest, TheSameFighterOnBothSidesGoesOnOnceItsDefinitionArrives) {
    PreloadStage(0);
    fights->RequestFight(1, 1, 0);
    EXPECT_EQ(fights->LoadedCharacters(), 0);
    ASSERT_GT(FramesUntilHandOver(), 0);
    EXPECT_EQ(fights->PlayerGameCharacter(), fights->FoeGameCharacter());
    EXPECT_EQ(fights->PlayerGameCharacter()->Name(), "Borr");
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(FightPreparationTest, ASecondRequestReplacesTheFirst) {
    PreloadStage(0);
    PreloadStage(1);
    Preload(0);
    fights->RequestFight(0, 2, 0);  // Cade still loading
    Preload(3);
    fights->RequestFight(3, 0, 1);
    EXPECT_FALSE(fights->IsPreparing());
    Frames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"FenraPreloader"});
    EXPECT_EQ(fights->PlayerGameCharacter()->Name(), "Dax");
    EXPECT_EQ(fights->FoeGameCharacter()->Name(), "Ayla");
    EXPECT_EQ(fights->stageDefinition, stageDefinitions[1]);
    // The first request's fighter arriving later starts nothing.
    for (int i = 0; i < 5; ++i)
        Frames(1);
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(FightPreparationTest, AnEarlierRequestsStageNeverStandsInForTheNewOne) {
    Preload(0);
    Preload(1);
    // The first request's stage load is under way when the second request comes, whose
    // fighter is still loading when that stage arrives.
    fights->RequestFight(0, 1, 0);
    fights->RequestFight(0, 2, 1);
    ASSERT_GT(FramesUntilHandOver(), 0);
    EXPECT_EQ(fights->stageDefinition, stageDefinitions[1]);
    EXPECT_EQ(fights->FoeGameCharacter()->Name(), "Cade");
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(FightPreparationTest, FailuresStopThePreparationWithTheCataloguesMessage) {
    PreloadStage(0);
    characters->characterSet->gameCharacters[2]->Author([] {
        GameCharacter::Authoring a;
        a.definitionPath.androidResourcePath =
            ResourcePath(ResourceLocation::Resources, "Fighters/Nowhere");
        return a;
    }());
    Preload(0);
    fights->RequestFight(0, 2, 0);
    for (int i = 0; i < 10 && failures.empty(); ++i)
        Frames(1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind("One of the characters was not loaded. Unable to download "
                                "character definition. ",
                                0),
              0u)
        << failures[0];
    EXPECT_FALSE(fights->IsPreparing());

    fights->RequestFight(0, 0, 7);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1], "The stage was not loaded. Stage does not exist.");
    Frames(3);
    EXPECT_TRUE(loads.empty());
}

// Only a load the running preparation asked for can fail it: a menu's failed loads, of another
// fighter or stage, neither end the preparation nor, with none running, raise its failure.
TEST_F(FightPreparationTest, FailedLoadsItDidNotAskForAreIgnored) {
    characters->characterSet->gameCharacters[3]->Author([] {
        GameCharacter::Authoring a;
        a.definitionPath.androidResourcePath =
            ResourcePath(ResourceLocation::Resources, "Fighters/Nowhere");
        return a;
    }());
    Preload(0);
    Preload(2);
    characters->RetrieveFullCharacter(3);
    stages->LoadStageDefinition(7);
    Frames(3);
    EXPECT_TRUE(failures.empty());

    // Waiting for a fighter, then for the stage, while the menu's loads fail.
    fights->RequestFight(0, 1, 1);
    ASSERT_TRUE(fights->IsPreparing());
    characters->RetrieveFullCharacter(3);
    characters->OnCharacterDefinitionDownloadFail("Unable to download character definition. -");
    stages->LoadStageDefinition(7);
    EXPECT_TRUE(fights->IsPreparing());
    ASSERT_GT(FramesUntilHandOver(), 0);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(fights->FoeGameCharacter()->Name(), "Borr");

    loads.clear();
    fights->RequestFight(0, 2, 0);  // fighters in memory, the stage loading
    ASSERT_TRUE(fights->IsPreparing());
    stages->LoadStageDefinition(7);
    stages->OnStageLoadFail("Some other stage's load.");
    characters->RetrieveFullCharacter(3);
    ASSERT_GT(FramesUntilHandOver(), 0);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(fights->stageDefinition, stageDefinitions[0]);
    Frames(3);
    EXPECT_TRUE(failures.empty());
}

// With no asset loader the catalogues answer with their failure at once, so a preparation never
// waits for ever.
TEST_F(FightPreparationTest, WithoutAnAssetLoaderThePreparationFails) {
    Engine::DestroyImmediate(game->GetComponent<DynamicAssetManager>());
    Engine::LogCapture log;
    Preload(0);
    fights->RequestFight(0, 2, 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0],
              "One of the characters was not loaded. Unable to download character definition. "
              "There is no asset loader.");
    EXPECT_FALSE(fights->IsPreparing());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No asset loader"));

    Preload(2);
    fights->RequestFight(0, 2, 1);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1], "The stage was not loaded. There is no asset loader.");
    EXPECT_FALSE(fights->IsPreparing());
    Frames(3);
    EXPECT_TRUE(loads.empty());
}

// A catalogue destroyed while the preparation waits ends it at its next check, as a missing
// catalogue does: nothing is handed over and nothing is reported as a failure.
class FightPreparationCatalogueGoneTest : public FightPreparationTest,
                                          public ::testing::WithParamInterface<bool> {};

TEST_P(FightPreparationCatalogueGoneTest, EndsThePreparationAtItsNextCheck) {
    const bool fightersGone = GetParam();
    Preload(0);
    Engine::LogCapture log;
    if (fightersGone) {
        Preload(1);
        fights->RequestFight(0, 1, 0);  // the stage is still loading
        ASSERT_EQ(fights->LoadedCharacters(), 2);
        Engine::DestroyImmediate(characters);
    } else {
        PreloadStage(0);
        fights->RequestFight(0, 2, 0);  // Cade is still loading
        ASSERT_EQ(fights->LoadedCharacters(), 1);
        Engine::DestroyImmediate(stages);
    }
    ASSERT_TRUE(fights->IsPreparing());
    Frames(1);
    EXPECT_FALSE(fights->IsPreparing());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "The fight cannot be prepared: the catalogues are missing."));
    Frames(10);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(fights->PlayerGameCharacter(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FightPreparation, FightPreparationCatalogueGoneTest, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? "FightersWhileTheStageLoads"
                                               : "StagesWhileAFighterLoads";
                         });

TEST_F(FightPreparationTest, LevelOverridesClampAndStayUntilCleared) {
    PreloadAll();
    fights->RequestFight(2, 3, 0);  // Cade 5 against Dax 1
    EXPECT_EQ(fights->PlayerEffectiveLevel(), 5);
    EXPECT_EQ(fights->FoeEffectiveLevel(), 1);
    const struct {
        int set;
        int stored;
    } cases[] = {{7, 5}, {-1, 0}, {3, 3}, {0, 0}, {5, 5}};
    for (const auto& c : cases) {
        fights->SetFoeCustomLevel(c.set);
        EXPECT_EQ(fights->FoeEffectiveLevel(), c.stored) << c.set;
        fights->SetPlayerCustomLevel(c.set);
        EXPECT_EQ(fights->PlayerEffectiveLevel(), c.stored) << c.set;
    }
    fights->SetFoeCustomLevel(4);
    fights->RequestFight(0, 1, 0);
    EXPECT_EQ(fights->FoeEffectiveLevel(), 4);  // a new request keeps it
    fights->SetFoeRegularLevel();
    fights->SetPlayerRegularLevel();
    EXPECT_EQ(fights->FoeEffectiveLevel(), 0);
    EXPECT_EQ(fights->PlayerEffectiveLevel(), 2);
}

// The scene "FenraPreloader" itself: the analytics event, then the fight scene.
class FenraPreloaderTest : public FightFlowFixture {
protected:
    void SetUp() override {
        FightFlowFixture::SetUp();
        RegisterFightScenes();
    }
};

TEST_F(FenraPreloaderTest, SendsCombatStartWithTheModeThenLoadsTheFightScene) {
    PreloadAll();
    fights->RequestFight(2, 0, 0);
    game->savedData().currentChapterIdentifier = 3;
    using Params = std::vector<std::pair<std::string, AnalyticsValue>>;
    const struct {
        PlayMode mode;
        Params parameters;
    } cases[] = {
        {PlayMode::Survival, {{"Mode", std::string("Survival")}}},
        {PlayMode::Versus, {{"Mode", std::string("Arcade")}, {"Character", std::string("Cade")}}},
        {PlayMode::Online, {{"Mode", std::string("Multiplayer")}}},
        {PlayMode::Story, {{"Mode", std::string("Story")}, {"Chapter", std::int64_t{3}}}},
        {PlayMode::Practice, {{"Mode", std::string("Practice")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        game->gameMode = c.mode;
        const std::size_t before = Analytics::SentEvents().size();
        Engine::SceneManager::LoadScene("FenraPreloader");
        Frames(1);
        EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "FenraPreloader");
        Frames(1);
        ASSERT_EQ(Analytics::SentEvents().size(), before + 1);
        EXPECT_EQ(Analytics::SentEvents().back().name, "CombatStart");
        EXPECT_EQ(Analytics::SentEvents().back().parameters, c.parameters);
        EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "FenraTrainingRoom");
        Fight::Package::EndGame();
    }
    // A value outside the modes sends nothing, and the fight scene still follows.
    game->gameMode = static_cast<PlayMode>(9);
    const std::size_t before = Analytics::SentEvents().size();
    Engine::SceneManager::LoadScene("FenraPreloader");
    Frames(2);
    EXPECT_EQ(Analytics::SentEvents().size(), before);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "FenraTrainingRoom");
}

}  // namespace
