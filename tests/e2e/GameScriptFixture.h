#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "app/StoredGame.h"
#include "game/fight/FightScreen.h"
#include "game/pick/CharacterButton.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/pick/StagePanel.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Autopilot.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/SingletonTestAccess.h"

// The whole game played by scripts on a fresh engine. What a run leaves in the game's and the
// package's statics is forgotten before a game starts and after each test.
class GameScriptFixture : public EngineFixture {
protected:
    static constexpr int kValdrin = 10;

    void TearDown() override {
        runtime.reset();
        ForgetTheLastRun();
        EngineFixture::TearDown();
    }
    static void ForgetTheLastRun() {
        SingletonTestAccess::ResetAll();
        Fight::Autopilot::Disengage(1);
        Fight::Package::Reset();
        Fight::Events::ClearAll();
        CharacterButton::player2turn = false;
        CharacterPickScreen::player1CharacterID = CharacterPickScreen::player2CharacterID = 0;
        FightScreen::isStart = FightScreen::playerWon = false;
        FightScreen::ForgetReportedFight();
        StagePanel::me.Reset();
    }
    // Starts the game on a stored game with one starter fighter (Valdrin); the fights draw from
    // `seed`, so a test plays the same fights every time.
    void StartWithOneStarter(std::uint64_t seed) {
        ForgetTheLastRun();
        ASSERT_TRUE(WriteGuestGame(dataDir, StarterGame(kValdrin)));
        RegisterGameScenes();
        Fight::Package::SetSeed(seed);
        Engine::SceneManager::LoadScene(0);
        runtime->Tick();
    }
    // Runs the script on the game; it must hold to the end (the view's latest lines are shown
    // when it does not).
    void Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream errors;
        ScriptRunner runner(out);
        ASSERT_EQ(runner.RunScript(in, errors), 0)
            << errors.str() << "\n"
            << out.str().substr(out.str().size() > 1500 ? out.str().size() - 1500 : 0);
    }
    // The stored guest game, as the next run would read it.
    pugi::xml_node Stored() {
        std::string bytes = Engine::Files::ReadAllBytes(dataDir + "/guest.dat").value_or("");
        for (char& c : bytes)
            c = static_cast<char>(static_cast<unsigned char>(c) - 7);
        EXPECT_TRUE(stored.load_string(bytes.c_str())) << bytes;
        return stored.child("SavedData");
    }
    std::string StoredValue(const char* field) { return Stored().child_value(field); }

    static constexpr const char* kToTheMainMenu = R"(
        until "Tap to start" 20
        press "Tap to start"
        until "Let's fight"
        press "Let's fight"
    )";
    // From the start into a versus fight of Valdrin against Valdrin, at its first round.
    static constexpr const char* kIntoAVersusFight = R"(
        until "Tap to start" 20
        press "Tap to start"
        until "Let's fight"
        press "Let's fight"
        press Versus
        until Beginner
        press Beginner
        until Valdrin
        press Valdrin
        press Valdrin
        until Ready 5
        press Ready
        until "Fight!" 5
        press "Fight!"
        until "Round 1" 10
    )";

    std::ostringstream out;
    pugi::xml_document stored;
};
