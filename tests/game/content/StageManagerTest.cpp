/*
 * The tests drive a StageManager over a catalogue of three stages: one built in, one in a bundle
 * file written to disk, and one whose path nothing registers. The fixture puts the loader and the
 * manager on one object and appends successes and failures to two vectors. A test asks for a
 * stage, runs frames, and then reads from those vectors what was answered and in which order. The
 * last test needs no engine run: it checks a new definition's defaults and its conversion to fight
 * options.
 */
#include <gtest/gtest.h>

#include "game/content/StageManager.h"
#include "platform/ui/AssetCodecs.h"
#include "support/EngineFixture.h"
#include "tests/game/content/CatalogueTestSupport.h"

namespace {

using namespace CatalogueTest;

class StageManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dock = RegisterStage("Stages/Dock", -30);
        // A stage in a bundle on disk.
        Engine::AssetData crater("StageDefinition", "CraterDefinition");
        // The definition refers to its music by name. The clip of that name is packed beside it,
        // and the bundle test checks that the loaded definition holds that clip.
        crater.Set("leftBoundary", "-42").Set("music", "crater_theme");
        Engine::AssetData theme("AudioClip", "crater_theme");
        const std::string path = Engine::Files::Combine(dataDir, "crater.bundle");
        Engine::Files::WriteAllBytes(path, Engine::AssetBundleFormat::Encode({crater, theme}));
        craterUri = "file://" + path;

        set = std::make_shared<StageSet>();
        auto add = [&](int id, const std::string& name, ResourcePath p) {
            set->gameStages.Add(
                std::make_shared<GameStage>(id, name, nullptr, StageResourcePath{p, {}}));
        };
        add(0, "Dock", BuiltIn("Stages/Dock"));
        add(1, "Crater",
            ResourcePath(ResourceLocation::AssetBundle, craterUri, "CraterDefinition"));
        // Nothing is registered under this path, so a load of stage 2 ends in the failure
        // callback.
        add(2, "Void", BuiltIn("Stages/Void"));
        // A definition left from before is dropped when the manager starts.
        set->gameStages[0]->SetStageDefinition(std::make_shared<StageDefinition>());

        // Creation hooks wait for EndBuild, so the manager already has its catalogue and the
        // leftover request below when it starts.
        runtime->BeginBuild();
        auto* object = Engine::GameObject::Create("GameManager");
        object->AddComponent<DynamicAssetManager>();
        stages = object->AddComponent<StageManager>();
        stages->stageSet = set;
        // A leftover request that start-up has to drop; the first test expects an empty list.
        stages->stageRequests.emplace_back(9, 9);
        runtime->EndBuild();
        // The handlers append, so the order inside the vectors is the order in which answers came.
        stages->OnStageLoadSuccess.Add(
            [this](const std::shared_ptr<StageDefinition>& d) { loaded.push_back(d); });
        stages->OnStageLoadFail.Add([this](const std::string& m) { failures.push_back(m); });
    }

    std::shared_ptr<StageDefinition> dock;
    std::string craterUri;
    std::shared_ptr<StageSet> set;
    StageManager* stages = nullptr;
    std::vector<std::shared_ptr<StageDefinition>> loaded;
    std::vector<std::string> failures;
};

TEST_F(StageManagerTest, StartsCleanAndAnswersLookups) {
    EXPECT_TRUE(stages->stageRequests.empty());
    EXPECT_EQ(set->gameStages[0]->StageDefinition(), nullptr);
    EXPECT_EQ(stages->StageIdentifiers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(stages->StageNames(), (std::vector<std::string>{"Dock", "Crater", "Void"}));
    EXPECT_EQ(stages->GetGameStage(1)->Name(), "Crater");
    EXPECT_EQ(stages->GetGameStage(5), nullptr);
    // Only Crater lives in a bundle, so the two built-in stages add nothing to the list.
    EXPECT_EQ(stages->GetAllURIs(), std::vector<std::string>{craterUri});
}

// No frame is run here: the failure is raised inside the call, and no request is left behind to be
// answered later.
TEST_F(StageManagerTest, UnknownStageFailsAtOnce) {
    stages->LoadStageDefinition(5);
    EXPECT_EQ(failures, std::vector<std::string>{"Stage does not exist."});
    EXPECT_TRUE(stages->stageRequests.empty());
}

// The first load becomes a request and is answered while frames run. The definition then stays on
// the stage, so the second load answers from it without a new request.
TEST_F(StageManagerTest, LoadedStageIsAnsweredInsideTheCall) {
    stages->LoadStageDefinition(0);
    EXPECT_TRUE(loaded.empty());
    ASSERT_EQ(stages->stageRequests.size(), 1u);
    Frames(2);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], dock);
    EXPECT_EQ(stages->GetGameStage(0)->StageDefinition(), dock);

    stages->LoadStageDefinition(0);
    ASSERT_EQ(loaded.size(), 2u);  // before the call returned
    EXPECT_EQ(loaded[1], dock);
    EXPECT_TRUE(stages->stageRequests.empty());
}

// The stages are asked for as 1, 0 and answered as 0, 1. The left boundary of -42 identifies the
// second answer as Crater.
TEST_F(StageManagerTest, LoadsInFlightAnswerInTheOrderTheyFinish) {
    stages->LoadStageDefinition(1);  // a bundle: waits for the download poll
    stages->LoadStageDefinition(0);  // built in: the next frame
    // Bundle loading takes no fixed number of frames, so the test runs until both answers are in.
    ASSERT_TRUE(Until(*runtime, [&] { return loaded.size() == 2; }));
    EXPECT_EQ(loaded[0], dock);
    EXPECT_FLOAT_EQ(loaded[1]->leftBoundary, -42);
    ASSERT_NE(loaded[1]->music, nullptr);
    EXPECT_EQ(loaded[1]->music->name, "crater_theme");
    EXPECT_EQ(stages->GetGameStage(1)->StageDefinition(), loaded[1]);
}

TEST_F(StageManagerTest, LoaderFailureTextIsPassedOnUnchanged) {
    stages->LoadStageDefinition(2);
    Frames(2);
    EXPECT_EQ(failures, std::vector<std::string>{"[DynamicAssetManager] The asset 'Stages/Void' "
                                                 "from resources was not loaded."});
    // A failed load gives up its request just as a successful one does.
    EXPECT_TRUE(stages->stageRequests.empty());
}

TEST_F(StageManagerTest, CatalogueOfBuiltInStagesHasNoBundles) {
    // The catalogue changes after the manager has started, so this also shows that the URIs follow
    // its present content.
    set->gameStages.RemoveAt(1);
    EXPECT_TRUE(stages->GetAllURIs().empty());
}

TEST(StageDefinitionTest, NewDefinitionAndFightOptions) {
    StageDefinition d;
    EXPECT_FLOAT_EQ(d.leftBoundary, -38);
    EXPECT_FLOAT_EQ(d.rightBoundary, 38);
    EXPECT_FLOAT_EQ(d.groundFriction, 100);
    EXPECT_EQ(d.ambientLightColor, Engine::Color(0, 0, 0, 0));

    d.leftBoundary = -20;
    d.rightBoundary = 25;
    d.groundFriction = 70;
    d.stageTemplate = Engine::TemplateAsset::FromCode("StageDock", nullptr);
    d.music = Engine::AudioClip::Create("theme");
    // The conversion carries over the template, both boundaries and the friction. The name,
    // screenshot and music stay empty, even though this definition has a music clip.
    const Fight::StageOptions o = StageManager::StageDefinitionToOptions(d);
    EXPECT_EQ(o.stageName, "");
    // The reference holds the template's name as well as the object itself.
    EXPECT_EQ(o.stageTemplate.name, "StageDock");
    EXPECT_EQ(o.stageTemplate.object, d.stageTemplate);
    EXPECT_TRUE(o.screenshot.Empty());
    EXPECT_TRUE(o.music.Empty());
    EXPECT_FLOAT_EQ(o.leftBoundary, -20);
    EXPECT_FLOAT_EQ(o.rightBoundary, 25);
    EXPECT_FLOAT_EQ(o.groundFriction, 70);
}

}  // namespace
