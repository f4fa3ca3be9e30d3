#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "app/StoredGame.h"
#include "game/content/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/fight/FightScreen.h"
#include "game/fight/StoryModeEndPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterButton.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/pick/StagePanel.h"
#include "game/story/StoryChapterProgressScreen.h"
#include "game/story/StoryChapterSelectionScreen.h"
#include "game/story/StoryCombatButton.h"
#include "game/story/StoryModeManager.h"
#include "game/survival/SurvivalModeEndPopup.h"
#include "game/survival/SurvivalModeManager.h"
#include "game/training/VersusMenuScreen.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Autopilot.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "platform/services/AdMediation.h"
#include "scenes/Scenes.h"
#include "support/SingletonTestAccess.h"
#include "tests/e2e/GameScriptFixture.h"

using namespace Engine;

namespace {

// A survival run and a story chapter, played from a stored game with one starter fighter on
// player 1's autopilot.
class StorySurvivalScriptTest : public GameScriptFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartWithOneStarter(11);
    }
    // Looked up afresh on each call, so no test holds a reference across a change of scene.
    static SurvivalModeManager& Survival() {
        return *GameManager::Instance()->Get<SurvivalModeManager>();
    }
    static StoryModeManager& Story() { return *GameManager::Instance()->Get<StoryModeManager>(); }
    template <typename S>
    void SwitchTo() {
        // The second of game time afterwards lets the new screen settle before a script looks for
        // its labels.
        ScreenManager::Instance()->SwitchToScreen<S>();
        runtime->RunFor(1.0);
    }
};

TEST_F(StorySurvivalScriptTest, ASurvivalRunOfThreeFightsCarriesTheHealthAndRetreats) {
    Play(kToTheMainMenu);
    // The menu stored the game on its entry; survival pays no gems, so none may change on disk.
    const std::string gems = StoredValue("dragonSouls");
    ASSERT_FALSE(gems.empty());
    // From the main screen: its survival button opens the versus menu, whose survival starts
    // the run.
    Play(R"(
        press SurvivalButton
        wait 1
    )");
    EXPECT_EQ(ScreenManager::Instance()->currentScreen->name(), "VersusMenuScreen");
    Play(R"(
        autopilot impossible
        press Survival
        until Pause 20
    )");
    // The run's foes are drawn at random and fighters are not all alike: each foe starts a
    // fight worn down, so the run is won whoever comes. The first fight costs a fifth of the
    // life at least, however lopsided it goes.
    auto wearDownFoe = [] {
        Fight::Fighter* foe = Fight::Package::GetControls(2);
        ASSERT_NE(foe, nullptr);
        foe->currentLifePoints = foe->MaxLifePoints() / 4;
    };
    Fight::Fighter* first = Fight::Package::GetControls(1);
    ASSERT_NE(first, nullptr);
    first->currentLifePoints = first->MaxLifePoints() * 4 / 5;
    wearDownFoe();
    Play("until Retreat 300\n");
    EXPECT_EQ(Survival().CurrentCombat(), 1);
    ASSERT_EQ(Survival().playerTeamCharacterIdentifiers, std::vector<int>{kValdrin});
    float health = Survival().playerTeamHealth.at(0);
    EXPECT_LT(health, 1.0f);
    for (int fight = 2; fight <= 3; ++fight) {
        SCOPED_TRACE(fight);
        if (!Survival().IsTeamAbleToContinue())
            break;
        const float healed = std::min(1.0f, health + 0.1f);
        Play(R"(
            press Continue
            until Pause 20
        )");
        EXPECT_FLOAT_EQ(Survival().playerTeamHealth.at(0), healed);
        // The fight starts on the health the run carried, not whole.
        const Fight::Fighter* own = Fight::Package::GetControls(1);
        ASSERT_NE(own, nullptr);
        EXPECT_NEAR(own->currentLifePoints / own->MaxLifePoints(), healed, 1e-5f);
        // A fight won with a tenth of the life lost or less is healed whole.
        if (healed < 1.0f) {
            EXPECT_LT(own->currentLifePoints, own->MaxLifePoints());
        }
        wearDownFoe();
        Play("until Retreat 300\n");
        EXPECT_EQ(Survival().CurrentCombat(), fight);
        health = Survival().playerTeamHealth.at(0);
    }
    EXPECT_EQ(Survival().CurrentCombat(), 3);
    // A won last fight: the one a fight screen refreshed on the menu's entry would pay for.
    EXPECT_TRUE(FightScreen::playerWon);
    Play(R"(
        press Retreat
        until Versus 10
    )");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(ScreenManager::Instance()->currentScreen->name(), "MainScreen");
    // The menu stored the game on its entry; the run leaves it readable and untouched, and the
    // hidden fight screen paid nothing for the run's last win.
    pugi::xml_node game = Stored();
    ASSERT_TRUE(game);
    EXPECT_STREQ(game.child("unlockedCharacters").first_child().child_value("id"), "10");
    EXPECT_EQ(StoredValue("dragonSouls"), gems);
    EXPECT_EQ(GameManager::Instance()->savedData().dragonSouls, std::stoi(gems));
}

TEST_F(StorySurvivalScriptTest, ASurvivalContinueWhoseFoeCannotBeLoadedShowsWhyOnTheMainMenu) {
    Play(kToTheMainMenu);
    Play(R"(
        press SurvivalButton
        wait 1
        autopilot impossible
        press Survival
        until Retreat 300
    )");
    // Every possible foe's bundle has gone missing since the run began.
    CharacterManager* catalogue = GameManager::Instance()->Get<CharacterManager>();
    ASSERT_NE(catalogue, nullptr);
    for (int id : catalogue->GetAllIdentifiers()) {
        if (id == kValdrin)
            continue;
        GameCharacter& fighter = catalogue->GetCharacter(id);
        const ResourcePath& was = fighter.DefinitionPath().androidResourcePath;
        fighter.Author({fighter.Portrait(),
                        fighter.Animations(),
                        fighter.RegularMoveSet(),
                        fighter.PunchingComboSet(),
                        fighter.KickingComboSet(),
                        fighter.SignatureMoves(),
                        {ResourcePath(ResourceLocation::AssetBundle,
                                      "file://" + dataDir + "/missing.bundle", was.assetName),
                         {}}});
        fighter.SetCharacterDefinition(nullptr);
    }
    Play(R"(
        press Continue
        until "One of the characters was not loaded" 30
        wait 1
    )");
    ASSERT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(ScreenManager::Instance()->currentScreen->name(), "MainScreen");
    EXPECT_EQ(PopupManager::Instance()->GetPopup<SurvivalModeEndPopup>(), nullptr);
    // The box closes on its button and the menu answers again.
    Play(R"(
        press OK
        wait 1
        press SurvivalButton
        wait 1
    )");
    EXPECT_EQ(ScreenManager::Instance()->currentScreen->name(), "VersusMenuScreen");
}

TEST_F(StorySurvivalScriptTest, AChapterFightGoesFromTheSelectionThroughTheFightBackToTheMap) {
    Play(kToTheMainMenu);
    const std::string gems = StoredValue("dragonSouls");
    SwitchTo<StoryChapterSelectionScreen>();
    GameManager::Instance()->savedData().currentChapterIdentifier = -1;
    Play(R"(
        press Continue
        until Battle 5
        autopilot impossible
    )");
    EXPECT_EQ(Story().CurrentStoryChapterTemplate()->Identifier(), 0);
    EXPECT_EQ(Story().CurrentPlayerCharacter(), kValdrin);
    // The first combat node's button; the map's buttons carry no label of their own.
    auto* progress = ScreenManager::Instance()->GetScreenOfType<StoryChapterProgressScreen>();
    ASSERT_NE(progress, nullptr);
    progress->chapterStoryCombatButtons.at(0)->StoryCombatButtonAction();
    Play(R"(
        press Battle
        until "Round 1" 20
        until "Hits landed" 300
    )");
    // The fight's end shows the story's popup over the fight, then the map.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "FenraTrainingRoom");
    auto* end = PopupManager::Instance()->GetPopup<StoryModeEndPopup>();
    ASSERT_NE(end, nullptr);
    const bool won = FightScreen::playerWon;
    EXPECT_EQ(end->titleText->text, won ? "Victory!" : "You lose");
    EXPECT_EQ(end->experienceText->text,
              won ? "+" + std::to_string(Story().PerCombatExperience()) + " XP"
                  : std::string("No experience this time"));
    Play(R"(
        press OK
        until Battle 10
    )");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(ScreenManager::Instance()->currentScreen->name(), "StoryChapterProgressScreen");
    EXPECT_FALSE(Story().IsCombatPending());
    EXPECT_LE(Story().CurrentHealth(), 1.0f);
    // A chapter fight pays no win bonus: the menu's hidden fight screen reported nothing.
    EXPECT_EQ(StoredValue("dragonSouls"), gems);
}

// The chapter map's first combat, from the main screen up to its first round.
constexpr const char* kToTheFirstChapterFight = R"(
    until Battle 5
    press Battle
    until "Round 1" 20
)";

TEST_F(StorySurvivalScriptTest, AnAbandonedChapterFightLeavesTheNextStoryFightToTheOpponentList) {
    Play(kToTheMainMenu);
    SwitchTo<StoryChapterSelectionScreen>();
    GameManager::Instance()->savedData().currentChapterIdentifier = -1;
    Play(R"(
        press Continue
        until Battle 5
    )");
    auto* progress = ScreenManager::Instance()->GetScreenOfType<StoryChapterProgressScreen>();
    ASSERT_NE(progress, nullptr);
    progress->chapterStoryCombatButtons.at(0)->StoryCombatButtonAction();
    StoryCombatNode* node = Story().CurrentCombatNode();
    ASSERT_NE(node, nullptr);
    Play(kToTheFirstChapterFight);
    EXPECT_TRUE(Story().IsCombatPending());
    Play(R"(
        tap P
        until MainMenuButton 5
        press MainMenuButton
        until YesButton 5
        press YesButton
        until Story 10
    )");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(Story().IsCombatPending());
    const std::string gems = StoredValue("dragonSouls");
    // The story of the opponent list: its win is reported on the fight screen and paid.
    Play(R"(
        press Story
        until Beginner
        press Beginner
        until Valdrin
        press Valdrin
        until "Fight!" 10
        autopilot impossible
        press "Fight!"
        until "Round 1" 10
        until "Victory!" 300
        press OK
        until Continue 5
    )");
    EXPECT_EQ(ScreenManager::Instance()->currentScreen->name(), "FightScreen");
    EXPECT_EQ(StoredValue("dragonSouls"), std::to_string(std::stoi(gems) + 1));
    EXPECT_FALSE(node->isCleared);
}

TEST_F(StorySurvivalScriptTest, ALostChapterFightKeepsTheOpponentListAndShowsTheAdvert) {
    Play(kToTheMainMenu);
    SwitchTo<StoryChapterSelectionScreen>();
    SavedData& data = GameManager::Instance()->savedData();
    data.currentChapterIdentifier = -1;
    Play(R"(
        press Continue
        until Battle 5
    )");
    // The opponent list stands at its third opponent; the chapter's fight is not one of its.
    data.currentChapterIdentifier = 3;
    ScreenManager::Instance()
        ->GetScreenOfType<StoryChapterProgressScreen>()
        ->chapterStoryCombatButtons.at(0)
        ->StoryCombatButtonAction();
    // Player 1 stands still and loses.
    Play(kToTheFirstChapterFight);
    Play("until \"Hits landed\" 600\n");
    EXPECT_FALSE(FightScreen::playerWon);
    EXPECT_EQ(data.currentChapterIdentifier, 3);
    PlatformServices::AdMediation::SetInterstitialLoaded(true);
    const int shows = PlatformServices::AdMediation::Asked().interstitialShows;
    Play(R"(
        press OK
        until Battle 10
    )");
    EXPECT_EQ(ScreenManager::Instance()->currentScreen->name(), "StoryChapterProgressScreen");
    EXPECT_EQ(PlatformServices::AdMediation::Asked().interstitialShows, shows + 1);
    EXPECT_EQ(StoredValue("currentChapterIdentifier"), "3");
    EXPECT_FALSE(Story().IsCombatPending());
}

}  // namespace
