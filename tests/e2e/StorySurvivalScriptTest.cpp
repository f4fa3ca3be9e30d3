#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "app/StoredGame.h"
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
#include "game/survival/SurvivalModeManager.h"
#include "game/training/VersusMenuScreen.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Autopilot.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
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
    static SurvivalModeManager& Survival() {
        return *GameManager::Instance()->Get<SurvivalModeManager>();
    }
    static StoryModeManager& Story() { return *GameManager::Instance()->Get<StoryModeManager>(); }
    template <typename S>
    void SwitchTo() {
        ScreenManager::Instance()->SwitchToScreen<S>();
        runtime->RunFor(1.0);
    }
};

TEST_F(StorySurvivalScriptTest, ASurvivalRunOfThreeFightsCarriesTheHealthAndRetreats) {
    Play(kToTheMainMenu);
    SwitchTo<VersusMenuScreen>();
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
    Play(R"(
        press Retreat
        until Versus 10
    )");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    // The menu stored the game on its entry; the run leaves it readable and untouched.
    pugi::xml_node game = Stored();
    ASSERT_TRUE(game);
    EXPECT_STREQ(game.child("unlockedCharacters").first_child().child_value("id"), "10");
}

TEST_F(StorySurvivalScriptTest, AChapterFightGoesFromTheSelectionThroughTheFightBackToTheMap) {
    Play(kToTheMainMenu);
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
}

}  // namespace
