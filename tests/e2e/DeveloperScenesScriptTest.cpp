/*
 * Plays scripts against the developer scenes and checks the code each run returns, its error text
 * and the files left in the data folder. SetUp registers the scenes and makes a guest identity
 * that outlives scene changes, because the scripts load scenes themselves. Play then feeds a
 * script to one runner shared by the whole test, so a second script in a test goes on from where
 * the first ended.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "scenes/Scenes.h"
#include "support/GameFixture.h"

namespace {

// The developer scenes, opened and played by script over a signed-in guest identity.
class DeveloperScenesScriptTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RegisterGameScenes();
        // What start-up leaves running: the game manager with its sub-managers.
        ASSERT_NE(GameManager::Instance(), nullptr);
        // The `load` line of a script replaces the running scene; without this mark the guest
        // would go with it and the scenes would open with nobody signed in.
        Engine::DontDestroyOnLoad(&MakeGuestIdentity()->gameObject());
    }
    int Play(const std::string& script) {
        std::istringstream in(script);
        // Errors are emptied for each script, so a message belongs to the latest one. The output
        // is not emptied and gathers over the whole test.
        errors.str("");
        return runner.RunScript(in, errors);
    }

    std::ostringstream out, errors;
    // Writes to `out`, so it has to stay declared after it: members are built in order and
    // destroyed in reverse.
    ScriptRunner runner{out};
};

TEST_F(DeveloperScenesScriptTest, TheIdentityTestSavesAndLoadsItsRecordBesideThePlayersGame) {
    // The content need not be a real game: it is a marker, and a single byte written over it by
    // the scene would fail the comparison below.
    ASSERT_TRUE(Engine::Files::WriteAllBytes(Engine::Files::Combine(dataDir, kGuestFile),
                                             "the player's game"));
    EXPECT_EQ(Play("load TesmaroIdentityTest\n"
                   "scene TesmaroIdentityTest\n"
                   "expect FPS: \n"
                   "press Save\n"
                   "wait 1\n"
                   "press Load\n"
                   "until hola 2\n"),
              0)
        << errors.str() << out.str();
    EXPECT_EQ(GuestFileText(), "the player's game");
    // The scene's record takes the same file name with the scene's name and a dot in front, which
    // keeps the two apart in one folder.
    EXPECT_TRUE(Engine::Files::Exists(
        Engine::Files::Combine(dataDir, std::string("TesmaroIdentityTest.") + kGuestFile)));
}

TEST_F(DeveloperScenesScriptTest, TheAdsTestPrintsTheListenerEvents) {
    EXPECT_EQ(Play("load TesmaroAdsTest\n"
                   "scene TesmaroAdsTest\n"
                   "press Show banner\n"
                   "until \"Banner ad has been shown.\" 2\n"
                   "press Load interstitial\n"
                   "press Show interstitial\n"
                   "until \"Interstital ad has been closed.\" 2\n"
                   "press Load rewarded video\n"
                   "press Show rewarded video\n"
                   "until \"give rewards to the player.\" 3\n"
                   "until \"Reward video ad has been closed.\" 3\n"),
              0)
        << errors.str() << out.str();
}

TEST_F(DeveloperScenesScriptTest, TheTestingSelectionSceneOffersTheModes) {
    EXPECT_EQ(Play("load TestingSelection\n"
                   "scene TestingSelection\n"
                   "press Cheats\n"
                   "press ObtainGems\n"
                   "press Normal\n"),
              0)
        << errors.str() << out.str();
}

// Tapping two fighters leads to the stage choice, and the Back button (in the player's
// language) leaves for the main menu from any step.
TEST_F(DeveloperScenesScriptTest, TheTestingSelectionScenePicksTwoFightersAndGoesBack) {
    Localization::Initialize();
    // Ends in the main menu, and the second script loads the scene afresh from there on the same
    // engine.
    EXPECT_EQ(Play("load TestingSelection\n"
                   "scene TestingSelection\n"
                   "press Normal\n"
                   "press \"Griselda Vorn\"\n"
                   "press \"Shivra Ulleth\"\n"
                   "expect \"Stage 1\"\n"
                   "press Back\n"
                   "scene MainMenu\n"),
              0)
        << errors.str() << out.str();
    // In Spanish, through the scene's cheats panel.
    EXPECT_EQ(Play("load TestingSelection\n"
                   "press Cheats\n"
                   "press SwitchLanguage\n"
                   "press HideCheats\n"
                   "press Atrás\n"
                   "scene MainMenu\n"),
              0)
        << errors.str() << out.str();
}

TEST_F(DeveloperScenesScriptTest, LoadingAnUnknownSceneIsAMalformedLine) {
    // An unknown name and a missing name both give 2, unlike the 0 of a script that held to its
    // end.
    EXPECT_EQ(Play("load Nowhere\n"), 2);
    EXPECT_NE(errors.str().find("no scene is named \"Nowhere\""), std::string::npos)
        << errors.str();
    EXPECT_EQ(Play("load\n"), 2);
}

}  // namespace
