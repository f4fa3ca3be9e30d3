/*
 * Plays offline fights from the main menu to the result and checks both the texts on screen and
 * the values stored afterwards. A test steers the outcome through the autopilot level: impossible
 * for the fights it must win, veryeasy for those it must lose. The long waits for a result cover a
 * whole fight. Gems are the common thread: the stored game starts with 50, wins add to that, and
 * losses leave it alone.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "app/StoredGame.h"
#include "game/fight/FightScreen.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterButton.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/pick/StagePanel.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Autopilot.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "scenes/Scenes.h"
#include "support/SingletonTestAccess.h"
#include "tests/e2e/GameScriptFixture.h"

using namespace Engine;

namespace {

// The road of an offline fight, played as a player would from a stored game with one starter
// fighter: the main menu, the pick, the fight on player 1's autopilot, the result.
class FightRoadScriptTest : public GameScriptFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartWithOneStarter(11);
    }
};

TEST_F(FightRoadScriptTest, AStoryWinPaysItsGemsAndMovesToTheNextOpponent) {
    Play(kToTheMainMenu);
    // The level is set before the fight button is pressed, so the autopilot plays from the first
    // round.
    Play(R"(
        press Story
        until Beginner
        press Beginner
        until Valdrin
        press Valdrin
        until "Fight!" 10
        expect "Chapter #1"
        expect "- Valdrin: Behind this shield, no one falls."
        expect "- Sevrin Mallow: Hold still. This won't hurt me at all."
        autopilot impossible
        press "Fight!"
        until "Round 1" 10
        until "Victory!" 300
        expect "+20 XP"
        expect "Best combo:"
        press OK
        until Continue 5
        expect "Chapter #1"
        expect "- Valdrin: Stand down. The line holds."
        expect "- Sevrin Mallow: A minor setback. I'll adjust the dosage."
    )");
    // One gem for a win at Beginner: 50 becomes 51.
    EXPECT_EQ(StoredValue("dragonSouls"), "51");
    // Still the first chapter although its fight is won; the story moves on when Continue is
    // pressed in the next script.
    EXPECT_EQ(StoredValue("currentChapterIdentifier"), "1");
    // The identifier of Valdrin, the fighter picked above.
    EXPECT_EQ(StoredValue("storyModePlayerCharacterIdentifier"), "10");
    EXPECT_EQ(StoredValue("storyModeDificultyLevel"), "1");

    // No autopilot line here: the second fight is played at the level set before the first.
    Play(R"(
        press Continue
        until "Chapter #2" 3
        until "Fight!" 3
        expect "- Valdrin: Behind this shield, no one falls."
        expect "- Knox Brannigan: Griselda says you owe. I collect."
        press "Fight!"
        until "Round 1" 10
        until "Victory!" 300
        press OK
        until Continue 5
        expect "Chapter #2"
        expect "- Valdrin: Stand down. The line holds."
    )");
    // The second win is paid too, and the story stands at its second chapter.
    EXPECT_EQ(StoredValue("dragonSouls"), "52");
    EXPECT_EQ(StoredValue("currentChapterIdentifier"), "2");
}

TEST_F(FightRoadScriptTest, AVersusWinAtHeroPaysFourGemsAndLeadsBackToTheMainMenu) {
    Play(kToTheMainMenu);
    Play(R"(
        press Versus
        until Hero
        press Hero
        until Valdrin
        expect Versus
        press Valdrin
        press Valdrin
        until Ready 5
        press ">"
        expect "Pact Arena"
        press Ready
        until "Fight!" 5
        expect Versus
        autopilot impossible
        press "Fight!"
        until "Round 1" 10
        until Retry 300
        expect "You win!"
        expect "+50 XP"
        expect "Hits landed"
        expect "Best combo:"
    )");
    // Hero pays four gems where Beginner pays one: 50 becomes 54.
    EXPECT_EQ(StoredValue("dragonSouls"), "54");
    EXPECT_EQ(StoredValue("heroGamesWon"), "1");
    // No story has been started, and a versus win must not start one.
    EXPECT_EQ(StoredValue("currentChapterIdentifier"), "0");

    // The main menu, where a first win tells about experience once.
    Play(R"(
        press "Main menu"
        until "Well fought!" 3
        press OK
        until Story 3
        expect Versus
        wait 2
    )");
    // The script has waited two seconds on the menu by now, so a late second payment would show in
    // the gems below.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    // Leaving the result paid nothing more.
    EXPECT_EQ(StoredValue("dragonSouls"), "54");
}

TEST_F(FightRoadScriptTest, AVersusEndRetriesTheSameFightThenLeadsToTheFighters) {
    Play(kToTheMainMenu);
    Play(R"(
        press Versus
        until Beginner
        press Beginner
        until Valdrin
        press Valdrin
        press Valdrin
        until Ready 5
        press Ready
        until "Fight!" 5
        autopilot veryeasy
        press "Fight!"
        until "Round 1" 10
        until Retry 300
        expect "You lose"
        expect "No experience this time"
    )");
    // The loss is checked in the game's own flag as well as on screen, and the 50 gems stay whole.
    EXPECT_FALSE(FightScreen::playerWon);
    EXPECT_EQ(StoredValue("dragonSouls"), "50");
    // Kept as a copy of the name, to compare with the opponent that the retry brings.
    const std::string foe = Fight::Package::GetPlayer2()->characterName;
    // Raising the level before Retry turns the same fight from a loss into a win, so one test
    // covers both ends of it.
    Play(R"(
        autopilot impossible
        press Retry
        until "Round 1" 20
    )");
    // The same prepared fight again.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "FenraTrainingRoom");
    EXPECT_EQ(Fight::Package::GetPlayer1()->characterName, "Valdrin");
    EXPECT_EQ(Fight::Package::GetPlayer2()->characterName, foe);
    Play(R"(
        until Retry 300
        expect "You win!"
        expect "+20 XP"
        press Fighters
        until Random 5
    )");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    // The fighter pick is a screen inside the main menu scene, so the scene name alone would not
    // tell it from the menu itself.
    EXPECT_EQ(ScreenManager::Instance()->currentScreen->name(), "CharacterPickScreen");
    // The won retry is paid at Beginner's bonus.
    EXPECT_EQ(StoredValue("dragonSouls"), "51");
}

TEST_F(FightRoadScriptTest, AStoryLossPaysNothingAndGoesBackToTheMainMenu) {
    Play(kToTheMainMenu);
    Play(R"(
        press Story
        until Beginner
        press Beginner
        until Valdrin
        press Valdrin
        until "Fight!" 10
        autopilot veryeasy
        press "Fight!"
        until "Round 1" 10
        until "You lose" 300
        expect "No experience this time"
        press OK
        until "Back to the menu" 5
        expect "- Valdrin: Cracked, not broken. I will stand again."
        expect "- Sevrin Mallow: Fascinating. Your bones bend that way?"
    )");
    // Neither gems nor chapter move on a loss: 50 stays 50, and the story stands at chapter 1,
    // which it entered when it was begun.
    EXPECT_EQ(StoredValue("dragonSouls"), "50");
    EXPECT_EQ(StoredValue("currentChapterIdentifier"), "1");
    // Reaching the Story button again shows that the defeat leads back to a usable menu.
    Play(R"(
        press "Back to the menu"
        until Story 3
    )");
}

}  // namespace
