/*
 * Follows story chapters from XML text to a running chapter fight, and holds the shipped story to
 * the limits of the shipped catalogues. The model tests turn a small inline story into chapter
 * templates, hang them under a StoryModeManager and drive it in its working order: choose a
 * chapter, choose a combat node in it, ask for the fight. The reader's refusals are tested on bare
 * XML with no engine set up. The shipped data is checked both as parsed chapters and as raw XML,
 * since the field descriptions and the README speak of element and attribute names.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/content/CatalogueLoader.h"
#include "game/content/FieldDescriptions.h"
#include "game/story/StoryChapterContent.h"
#include "game/story/StoryModeManager.h"
#include "tests/game/fight/FightFlowSupport.h"

namespace {

// The identifiers 4 and 7 differ from the list positions 0 and 1, so code that mixes the two up
// fails. The data also carries a negative gem count, a final node that names its predecessors in
// the reverse of their file order, and a chapter with no combat at all.
constexpr const char* kTwoChapters = R"(<storyChapters>
  <chapter identifier="4" name="ChapterA" stageIdentifier="1" perCombatExperience="30">
    <perCombatReward gemCount="3"/><fullFinalReward gemCount="-4" energyCount="2"/>
    <nodes>
      <combat identifier="10" name="First" enemyIdentifier="2" enemyLevel="1"/>
      <reward identifier="11" name="Chest" previous="10"><rewardSet gemCount="5"/></reward>
      <combat identifier="12" name="FinalBattleNode" enemyIdentifier="3" enemyLevel="2"
              isFinal="true" previous="11 10"/>
    </nodes>
  </chapter>
  <chapter identifier="7" name="ChapterB" stageIdentifier="0">
    <nodes><reward identifier="1" name="OnlyReward"/></nodes>
  </chapter>
</storyChapters>)";

class StoryModelTest : public FightFlowFixture {
protected:
    void SetUp() override {
        FightFlowFixture::SetUp();
        // Must come before the loop below, which instantiates the chapters by the template names
        // returned here.
        auto names = StoryChapterContent::RegisterTemplates(kTwoChapters);
        ASSERT_TRUE(names.has_value());
        runtime->BeginBuild();
        story = Engine::GameObject::Create("StoryModeManager", &game->transform())
                    ->AddComponent<StoryModeManager>();
        auto* holder = Engine::GameObject::Create("Chapters", &story->transform());
        // Switched off before the chapters are put under it, so they arrive inactive in the
        // hierarchy and serve as templates, not as live parts of the scene.
        holder->SetActive(false);
        for (const auto& name : *names)
            story->storyChapterTemplates.emplace_back(
                Engine::Resources::Instantiate(name, &holder->transform())
                    ->GetComponent<StoryChapter>());
        runtime->EndBuild();
    }
    // Takes the position in the list, not the identifier: 0 is the chapter with identifier 4, and
    // 1 is the one with 7. A position outside the list throws.
    StoryChapter& Chapter(int i) { return *story->storyChapterTemplates.at(i).Get(); }

    StoryModeManager* story = nullptr;
};

TEST_F(StoryModelTest, ChaptersAreBuiltFromTheirData) {
    StoryChapter& a = Chapter(0);
    EXPECT_EQ(a.gameObject().name(), "ChapterA");
    EXPECT_EQ(a.Identifier(), 4);
    EXPECT_EQ(a.StageIdentifier(), 1);
    EXPECT_EQ(a.perCombatExperience, 30);
    ASSERT_EQ(a.storyNodes.size(), 3u);
    // Leaves out the reward node between the two combats, so index 1 here is node 12, the third
    // node of the chapter.
    const auto combats = a.StoryCombatNodes();
    ASSERT_EQ(combats.size(), 2u);
    EXPECT_EQ(combats[0]->Identifier(), 10);
    EXPECT_EQ(combats[1]->EnemyIdentifier(), 3);
    EXPECT_EQ(combats[1]->EnemyLevel(), 2);
    EXPECT_TRUE(combats[1]->IsFinal());
    EXPECT_EQ(combats[1]->gameObject().name(), "FinalBattleNode");
    ASSERT_EQ(combats[1]->PreviousNodes().size(), 2u);
    // The order is that of the attribute "11 10", not that of the nodes in the file, where 10
    // comes first.
    EXPECT_EQ(combats[1]->PreviousNodes()[0]->Identifier(), 11);
    EXPECT_NE(a.GetNode(11), nullptr);
    EXPECT_EQ(a.GetNode(99), nullptr);
    EXPECT_EQ(a.fullFinalReward.GemCount(), 0);  // a negative count is kept at 0
    EXPECT_EQ(a.fullFinalReward.EnergyCount(), 2);
    // GetNode serves both kinds of node; what makes this one a reward is the component on the same
    // object.
    auto* chest = a.GetNode(11)->gameObject().GetComponent<StoryRewardNode>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->RewardSet().GemCount(), 5);
    // A chapter of reward nodes only has no combat nodes.
    EXPECT_TRUE(Chapter(1).StoryCombatNodes().empty());
}

TEST_F(StoryModelTest, UnknownChapterAndNonCombatNodeIdentifiersChangeNothing) {
    story->InitializeStoryChapter(7);
    EXPECT_EQ(story->CurrentStoryChapterTemplate(), &Chapter(1));
    story->InitializeStoryChapter(4);
    // A marker: choosing a chapter sets the index to 0, so a 3 that survives the call with the
    // unknown identifier 5 proves that the call did nothing.
    story->combatIndex = 3;
    story->InitializeStoryChapter(5);
    EXPECT_EQ(story->CurrentStoryChapterTemplate(), &Chapter(0));
    EXPECT_EQ(story->CombatIndex(), 3);
    // Choosing the current chapter once more still starts its count afresh.
    story->InitializeStoryChapter(4);
    EXPECT_EQ(story->CombatIndex(), 0);
    EXPECT_EQ(story->PerCombatExperience(), 30);
    EXPECT_EQ(story->PerCombatReward().GemCount(), 3);

    story->InitializeStoryCombat(12);
    ASSERT_NE(story->CurrentCombatNode(), nullptr);
    EXPECT_EQ(story->CurrentCombatNode()->Identifier(), 12);
    // Node 11 exists in the chapter but is no combat, and 50 does not exist. Neither may clear or
    // replace the chosen node 12.
    story->InitializeStoryCombat(11);  // a reward node
    story->InitializeStoryCombat(50);  // none
    EXPECT_EQ(story->CurrentCombatNode()->Identifier(), 12);
}

// Health is held within 0 to 1 and lives within 0 to 2. Each table has one value above the range,
// one below it and one inside it, which must come through unchanged.
TEST_F(StoryModelTest, HealthAndLivesAreClamped) {
    const struct {
        float health;
        float expected;
    } healths[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}};
    for (const auto& h : healths) {
        story->SetCurrentHealth(h.health);
        EXPECT_FLOAT_EQ(story->CurrentHealth(), h.expected) << h.health;
    }
    const struct {
        int lives;
        int expected;
    } lives[] = {{3, 2}, {-1, 0}, {1, 1}};
    for (const auto& l : lives) {
        story->SetCurrentLifes(l.lives);
        EXPECT_EQ(story->CurrentLifes(), l.expected) << l.lives;
    }
}

TEST_F(StoryModelTest, PreparationResultsAreRelayedAndReadyCountsTheFight) {
    std::vector<std::string> failures;
    int ready = 0;
    story->OnFightRequestFail.Add([&](const std::string& m) { failures.push_back(m); });
    story->OnFightRequestSuccess.Add([&] { ++ready; });
    Preload(0);
    fights->RequestFight(0, 0, 7);  // a stage the catalogue lacks, in any mode
    // Comparing the whole list checks the text and also that the failure was passed on just once.
    EXPECT_EQ(failures,
              (std::vector<std::string>{"The stage was not loaded. Stage does not exist."}));
    // Called directly, so no fight has to be prepared. The index is 1 afterwards although two
    // results came in: the failure did not count as a fight, the ready one did.
    fights->OnFightPreparationReady();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(story->CombatIndex(), 1);
}

// A chapter fight whose end was never recorded (left from the pause, or never launched) ends
// when the main menu is back, so the next fight asked for is not taken for a chapter's.
TEST_F(StoryModelTest, AChapterFightLeftWithoutAResultEndsWhenTheMainMenuComesBack) {
    for (const char* scene : {"MainMenu", "FenraTrainingRoom"})
        Engine::SceneManager::RegisterScene(scene, [] {});
    PreloadAll();
    story->StartChapterRun(&Chapter(0), 0);
    story->InitializeStoryCombat(12);
    ASSERT_NE(story->CurrentCombatNode(), nullptr);
    // The fighter's own level, kept for comparison. While a chapter fight is pending, the node's
    // level (2 for node 12) applies instead.
    const int foeLevel =
        characters->GetCharacter(story->CurrentCombatNode()->EnemyIdentifier()).Level();
    // If both levels were equal, the two checks of the effective level below would pass whichever
    // one was in use.
    ASSERT_NE(story->CurrentCombatNode()->EnemyLevel(), foeLevel);
    story->RequestStoryCombat();
    Frames(2);
    ASSERT_TRUE(story->IsCombatPending());
    EXPECT_EQ(fights->FoeEffectiveLevel(), story->CurrentCombatNode()->EnemyLevel());
    // Entering the fight scene is part of a chapter fight and must not end it; only the return to
    // the main menu does.
    Engine::SceneManager::LoadScene("FenraTrainingRoom");
    Frames(2);
    EXPECT_TRUE(story->IsCombatPending());
    Engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_FALSE(story->IsCombatPending());
    EXPECT_EQ(fights->FoeEffectiveLevel(), foeLevel);
    // Ending a fight without a result must not count as winning it.
    EXPECT_FALSE(story->CurrentCombatNode()->isCleared);
}

// Each row has a single fault, so the reason found belongs to it. In the fourth the chapter
// identifiers differ and only the name repeats; in the fifth a combat and a reward clash, because
// both kinds share one set of identifiers within a chapter.
TEST(StoryChapterContentTest, FaultyDataIsRefusedWithAReason) {
    const struct {
        const char* xml;
        const char* reason;
    } cases[] = {
        {"<other/>", "not a chapter list"},
        {R"(<storyChapters><chapter identifier="x" name="A"/></storyChapters>)", "not a whole"},
        {R"(<storyChapters><chapter identifier="1"/></storyChapters>)", "no template name"},
        {R"(<storyChapters><chapter identifier="1" name="A"/><chapter identifier="2" name="A"/>
            </storyChapters>)",
         "used twice"},
        {R"(<storyChapters><chapter identifier="1" name="A"><nodes><combat identifier="1"/>
            <reward identifier="1"/></nodes></chapter></storyChapters>)",
         "repeats node 1"},
        {R"(<storyChapters><chapter identifier="1" name="A"><nodes>
            <combat identifier="1" previous="3"/></nodes></chapter></storyChapters>)",
         "does not have"},
    };
    for (const auto& c : cases) {
        // Made new for each row, so a reason left from the row before cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(StoryChapterContent::Read(c.xml, &error).has_value()) << c.xml;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

class ShippedStoryTest : public EngineFixture {};

TEST_F(ShippedStoryTest, ChaptersMeetShippedFightersOnShippedStagesWithinTheirLimits) {
    auto catalogues = CatalogueLoader::LoadShipped();
    ASSERT_TRUE(catalogues.has_value());
    auto text = Engine::Resources::LoadText(StoryChapterContent::kStoryCatalogue);
    ASSERT_NE(text, nullptr);
    std::string error;
    auto chapters = StoryChapterContent::Read(text->text, &error);
    ASSERT_TRUE(chapters.has_value()) << error;
    ASSERT_GE(chapters->size(), 3u);
    // Identifiers count from 0, so the totals are the first values out of range: with 3 stages, 2
    // is the last one accepted.
    const int fighters = catalogues->characters->Count();
    const int stageCount = catalogues->stages->Count();
    for (const auto& chapter : *chapters) {
        SCOPED_TRACE(chapter.name);
        EXPECT_GE(chapter.stageIdentifier, 0);
        EXPECT_LT(chapter.stageIdentifier, stageCount);
        int finals = 0;
        int rewards = 0;
        for (const auto& node : chapter.nodes) {
            if (node.combat) {
                EXPECT_GE(node.enemyIdentifier, 0);
                EXPECT_LT(node.enemyIdentifier, fighters);
                EXPECT_GE(node.enemyLevel, 0);
                EXPECT_LE(node.enemyLevel, 5);
                finals += node.isFinal ? 1 : 0;
            } else {
                ++rewards;
            }
        }
        // Exactly one final node per chapter: with none the chapter would have no final fight, and
        // with two it would be unclear which one is meant.
        EXPECT_EQ(finals, 1);
        EXPECT_GE(rewards, 1);
    }
    // Parsed a second time because the descriptions are checked against XML elements, while Read
    // gives finished chapter data.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(text->text.data(), text->text.size()));
    for (const auto& chapter : doc.child("storyChapters").children("chapter")) {
        EXPECT_TRUE(
            FieldDescriptions::Warnings(FieldDescriptions::StoryChapter(), chapter).empty());
        for (const auto& node : chapter.child("nodes").children())
            EXPECT_TRUE(FieldDescriptions::Warnings(FieldDescriptions::StoryNode(), node).empty());
    }
}

// The story file points its readers to the catalogue README: every element and attribute the
// shipped chapters use is described in its story section.
TEST_F(ShippedStoryTest, TheCatalogueReadmeDescribesEveryNameOfTheStoryFile) {
    const std::string folder = std::string(FIGHTGAME_SOURCE_DIR) + "/assets/catalogue/";
    // An unreadable README becomes an empty text, so the test stops at the missing heading below.
    const std::string readme = Engine::Files::ReadAllBytes(folder + "README.md").value_or("");
    const std::size_t start = readme.find("\n## story.xml\n");
    ASSERT_NE(start, std::string::npos);
    // The search for the next heading starts one character on, or it would find this section's
    // own. If the section is the last one, find gives npos, and substr cuts the oversized length
    // at the end of the text.
    const std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((folder + "story.xml").c_str()));
    std::set<std::string> names;
    struct Walker : pugi::xml_tree_walker {
        std::set<std::string>* names;
        bool for_each(pugi::xml_node& node) override {
            // Text and comments have no names to describe. True is returned for them too, since
            // false would end the whole walk.
            if (node.type() != pugi::node_element)
                return true;
            names->insert(node.name());
            for (const auto& attribute : node.attributes())
                names->insert(attribute.name());
            return true;
        }
    } walker;
    // A local struct cannot use the function's local variables, so it is handed a pointer to the
    // set, which must be in place before the walk starts.
    walker.names = &names;
    doc.traverse(walker);
    // An empty or nearly empty set would let the loop below pass without checking much.
    ASSERT_GT(names.size(), 10u);
    for (const auto& name : names) {
        // The word boundaries keep a short name from being found inside a longer one: "stage"
        // would not match within "stageIdentifier".
        const bool described = std::regex_search(section, std::regex("\\b" + name + "\\b"));
        EXPECT_TRUE(described) << name;
    }
}

}  // namespace
