#pragma once

#include <gtest/gtest.h>

#include <cstdint>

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
        FightScreen::NewFightReported();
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
};
