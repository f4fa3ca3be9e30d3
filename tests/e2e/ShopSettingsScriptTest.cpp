/*
 * Plays scripted visits to the shop, the settings and the story, each beginning from a game file
 * written to the data folder. A test fills a SavedData and writes it with WriteGuestGame before it
 * calls StartGame, so that the game comes up in that state. Play drives the interface by its
 * visible labels, and the assertions then compare the live objects, the text on screen and the
 * file read back through StoredValue and StoredLevel. A second StartGame in the same test restarts
 * on the same folder, which shows what was really kept.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "app/StoredGame.h"
#include "game/content/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/fight/FightScreen.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterButton.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/pick/StagePanel.h"
#include "game/shop/BuyPackPopUp.h"
#include "game/shop/ShowDragonSouls.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Autopilot.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "scenes/Scenes.h"
#include "support/SingletonTestAccess.h"
#include "tests/e2e/GameScriptFixture.h"

using namespace Engine;

namespace {

// The shop, the settings and the story's continuation, played as a player would from a stored
// game, with restarts of the game on the same data folder.
class ShopSettingsScriptTest : public GameScriptFixture {
protected:
    // Starts the game (again) on the data folder and plays up to the main screen.
    void StartGame(const std::string& tap = "Tap to start") {
        // Read before the flag is set below, because the welcome further down still has to know
        // which run this is.
        const bool firstRun = !started;
        if (started)
            Restart();
        started = true;
        ForgetTheLastRun();
        RegisterGameScenes();
        Engine::Random::InitState(5);
        SceneManager::LoadScene(0);
        runtime->Tick();
        // The title's label is both the sign that loading is done and the button to press; it
        // follows the stored language, so a restart in Spanish passes its own text.
        Play("until \"" + tap + "\" 20\npress \"" + tap + "\"\n");
        // The welcome comes on the first run only.
        if (firstRun)
            Play("until \"Let's fight\"\npress \"Let's fight\"\n");
        Play("until Versus 5\n");
    }
    // Reads the level from the stored file, not from the running game. A fighter missing from the
    // file gives -1, while an entry without a level reads as 0.
    int StoredLevel(int fighter) {
        for (pugi::xml_node c : Stored().child("unlockedCharacters").children())
            if (c.child("id").text().as_int() == fighter)
                return c.child("level").text().as_int();
        return -1;
    }

    bool started = false;
};

TEST_F(ShopSettingsScriptTest, ABronzePackBoughtInTheShopIsStoredAsTheScreenShowedIt) {
    SavedData game = StarterGame(kValdrin);
    game.dragonSouls = 300;
    ASSERT_TRUE(WriteGuestGame(dataDir, game));
    StartGame();
    Play(R"(
        press Shop
        until Fighters 5
        press Fighters
        expect "Bronze pack"
        expect 100
        press "Bronze pack"
        until Buy 3
        expect 100
        press Buy
        until CONGRATULATIONS! 5
        expect "LVL 1"
        wait 4
    )");
    // The popup knows which fighter the pack held, so it is read while still open, before Back is
    // pressed.
    auto* pack = PopupManager::Instance()->GetPopup<BuyPackPopUp>();
    ASSERT_NE(pack, nullptr);
    const int fighter = pack->pack.id;
    const std::string name =
        GameManager::Instance()->Get<CharacterManager>()->GetCharacter(fighter).Name();
    Play("expect \"" + name + "\"\npress Back\nwait 2\n");
    auto* counter = FindObjectOfType<ShowDragonSouls>();
    ASSERT_NE(counter, nullptr);
    // 300 gems less the price of 100 leave 200; the counter's own text is then the value the file
    // must hold.
    const std::string shown = counter->soulsText->text;
    // The starter at level 3 is raised; any other fighter is new: no refund either way.
    EXPECT_EQ(shown, "200");
    Play("expect 200\n");
    EXPECT_EQ(StoredValue("dragonSouls"), shown);
    EXPECT_EQ(StoredLevel(fighter), 4);
}

TEST_F(ShopSettingsScriptTest, MusicOffAndTheLanguageSurviveARestart) {
    SavedData game = StarterGame(kValdrin);
    // Music starts on, so the script's single press has to switch it off.
    game.musicOn = true;
    ASSERT_TRUE(WriteGuestGame(dataDir, game));
    StartGame();
    // The language changes at once: the box opened as Settings is already closed with the Spanish
    // Aceptar.
    Play(R"(
        press Settings
        until "[x] Music" 3
        press Music
        expect "[ ] Music"
        press Language
        press Aceptar
        wait 2
    )");
    // Checked before the restart, so a failure here points at the saving and one further down at
    // the loading.
    EXPECT_EQ(StoredValue("musicOn"), "false");
    EXPECT_EQ(StoredValue("language"), "es");

    StartGame("Toca para empezar");
    Play(R"(
        expect Tienda
        press Ajustes
        until "[ ] Música" 3
        press Aceptar
        wait 1
    )");
    EXPECT_EQ(StoredValue("musicOn"), "false");
    EXPECT_EQ(StoredValue("language"), "es");
}

TEST_F(ShopSettingsScriptTest, SavingWithGameServicesSavesOnceTheSignInHasCompleted) {
    ASSERT_TRUE(WriteGuestGame(dataDir, StarterGame(kValdrin)));
    StartGame();
    Engine::LogCapture log;
    Play(R"(
        press Settings
        until "[ ] Cloud saving" 3
        press "Cloud saving"
        wait 5
    )");
    // Neither the log nor the script's output may report a save tried before the sign-in was
    // through.
    EXPECT_FALSE(log.Contains("Not logged in")) << out.str();
    EXPECT_EQ(out.str().find("Your progress was not saved"), std::string::npos) << out.str();
    EXPECT_EQ(Engine::StoredSettings::GetInt("authmode"), 1);
    Play("expect \"[x] Cloud saving\"\n");
}

TEST_F(ShopSettingsScriptTest, AStoryPastItsSecondWinContinuesWithTheThirdFoe) {
    // Two wins in, and on to the third chapter, as the game stores it.
    SavedData game = StarterGame(kValdrin);
    // Chapters count from 1 and name the next foe: 3 follows two wins, shows as Chapter #3 and is
    // entry 2 of the screen's list, which counts from 0.
    game.currentChapterIdentifier = 3;
    game.storyModeDificultyLevel = 1;
    game.storyModePlayerCharacterIdentifier = kValdrin;
    ASSERT_TRUE(WriteGuestGame(dataDir, game));
    StartGame();
    Play(R"(
        press Story
        until Continue 3
        expect "New story"
        press Continue
        until "Fight!" 5
        expect "Chapter #3"
    )");
    auto* pick = ScreenManager::Instance()->GetScreenOfType<CharacterPickScreen>();
    ASSERT_NE(pick, nullptr);
    ASSERT_GE(pick->storyChaptersCharacterIdentifiers.size(), 3u);
    EXPECT_EQ(CharacterPickScreen::player2CharacterID, pick->storyChaptersCharacterIdentifiers[2]);
}

TEST_F(ShopSettingsScriptTest, TheStorysLastOpponentBeatenShowsTheVictoryThenTheMainScreen) {
    // Eleven wins in: the last opponent of the story is next.
    SavedData game = StarterGame(kValdrin);
    game.currentChapterIdentifier = 12;
    game.storyModeDificultyLevel = 1;
    game.storyModePlayerCharacterIdentifier = kValdrin;
    ASSERT_TRUE(WriteGuestGame(dataDir, game));
    StartGame();
    Play(R"(
        press Story
        until Continue 3
        press Continue
        until "Fight!" 10
        expect "Chapter #12"
        autopilot impossible
        press "Fight!"
        until "Round 1" 10
        until "Victory!" 300
        press OK
        until Continue 5
        expect "Chapter #12"
        press Continue
        until "Back to the menu" 3
        expect "Victory!"
        expect "- Valdrin: Stand down. The line holds."
    )");
    // The win screen is still up here, so the stored chapter has to be back at 1 before the player
    // returns to the menu.
    EXPECT_EQ(ScreenManager::Instance()->currentScreen->name(), "WinScreen");
    // The story starts again from its first opponent.
    EXPECT_EQ(StoredValue("currentChapterIdentifier"), "1");
    Play(R"(
        press "Back to the menu"
        until Story 3
    )");
    EXPECT_EQ(ScreenManager::Instance()->currentScreen->name(), "MainScreen");
}

}  // namespace
