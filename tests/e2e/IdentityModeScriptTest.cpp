#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GameScriptFixture.h"

namespace {

// The identity test scene changes the identity mode for the rest of the run; the next start
// must open the store this run saved in.
class IdentityModeScriptTest : public GameScriptFixture {
protected:
    // Starts the game on the data folder and plays up to the main screen; the welcome comes on
    // the first run only.
    void StartGame(bool firstRun) {
        if (!firstRun)
            Restart();
        ForgetTheLastRun();
        RegisterGameScenes();
        Engine::SceneManager::LoadScene(0);
        runtime->Tick();
        Play("until \"Tap to start\" 20\npress \"Tap to start\"\n");
        if (firstRun)
            Play("until \"Let's fight\"\npress \"Let's fight\"\n");
        Play("until Versus 5\n");
    }
};

TEST_F(IdentityModeScriptTest, TheNextStartLoadsWhatTheRunSavedAfterTheScenesSwitch) {
    const struct {
        const char* presses;
        const char* storedMode;
    } cases[] = {
        // Saving goes to the signed-in store from here on.
        {"press \"Switch to signed in\"\nwait 3\n", "1"},
        // Signed in, then out again: saving goes back to the guest store.
        {"press \"Switch to signed in\"\nwait 3\npress \"Log out\"\nwait 3\n", "0"},
    };
    bool firstRun = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        if (!firstRun) {
            runtime.reset();
            ForgetTheLastRun();
            Engine::Files::DeleteDirectory(dataDir);
            Restart();
        }
        ASSERT_TRUE(WriteGuestGame(dataDir, StarterGame(kValdrin)));
        StartGame(true);
        firstRun = false;
        Play(std::string("load TesmaroIdentityTest\n") + c.presses + R"(
            press Back
            until "Tap to start" 5
            load CustomNetworkPlay
            press Cheats
            press ObtainGems
            wait 1
        )");
        EXPECT_EQ(out.str().find("Your progress was not saved"), std::string::npos);
        EXPECT_EQ(std::to_string(Engine::StoredSettings::GetInt("authmode", -1)), c.storedMode);
        StartGame(false);
        Play("until \"1050\" 3\n");
    }
}

}  // namespace
