#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/FightEvents.h"
#include "app/GameView.h"
#include "app/ScriptRunner.h"
#include "game/navigation/PopupManager.h"
#include "game/story/DifficultyLevelPopup.h"
#include "platform/fight/Events.h"
#include "platform/fight/MoveInfo.h"
#include "platform/fight/Package.h"
#include "tests/e2e/GameScriptFixture.h"

namespace {

class FightEventsScriptTest : public GameScriptFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartWithOneStarter(11);
    }
};

// Every hit and block the package reports is told on the event line by its move's name, with
// the attacker's side; the fighters' states name the moves they play.
TEST_F(FightEventsScriptTest, EveryHitAndBlockIsToldByItsMovesName) {
    Play(kIntoAVersusFight);
    std::vector<std::string> expected;
    // Told as the package reports them (a mirror match has one record for both sides: the side
    // is the one whose move it is).
    const auto hit = Fight::Events::OnHit.Add([&](Fight::HitBox, Fight::MovePtr move,
                                                  Fight::CharacterPtr) {
        const Fight::Battle* b = Fight::Package::CurrentBattle();
        const int player = b->GetFighter(1).CurrentMove() == move ? 1 : 2;
        expected.push_back("Player " + std::to_string(player) + ": " + move->moveName + " hits");
    });
    const auto block = Fight::Events::OnBlock.Add([&](Fight::HitBox, Fight::MovePtr move,
                                                      Fight::CharacterPtr) {
        const Fight::Battle* b = Fight::Package::CurrentBattle();
        const int player = b->GetFighter(1).CurrentMove() == move ? 1 : 2;
        expected.push_back("Player " + std::to_string(player) + ": " + move->moveName + " blocked");
    });
    bool sawAMove = false;
    Play("autopilot 3");
    for (int frame = 0; frame < 60 * 40 && expected.size() < 12; ++frame) {
        runtime->Tick();
        const GameView view = GameView::Capture();
        if (!view.fight)
            continue;
        for (int player : {1, 2}) {
            const FightView::Side& shown = player == 1 ? view.fight->player1 : view.fight->player2;
            const Fight::Fighter* f = Fight::Package::GetControls(player);
            if (f != nullptr && f->CurrentMove() && f->State() == Fight::FighterState::Attacking) {
                EXPECT_EQ(shown.state, f->CurrentMove()->moveName);
                sawAMove = true;
            }
        }
    }
    Fight::Events::OnHit.Remove(hit);
    Fight::Events::OnBlock.Remove(block);
    ASSERT_GE(expected.size(), 3u) << "too few hits and blocks to tell";
    EXPECT_TRUE(sawAMove);
    // The latest of those the package reported are the latest the line tells.
    std::vector<std::string> latest = FightEvents::Latest();
    std::erase_if(latest,
                  [](const std::string& e) { return e.find(" misses") != std::string::npos; });
    ASSERT_FALSE(latest.empty());
    const std::vector<std::string> tail(expected.end() - static_cast<std::ptrdiff_t>(latest.size()),
                                        expected.end());
    EXPECT_EQ(latest, tail);
}

// The foot offers Esc where the popup on display acts on the back key, and nowhere else.
TEST_F(FightEventsScriptTest, TheViewTellsWhereTheBackKeyActs) {
    Play(R"(
        until "Tap to start" 20
        press "Tap to start"
        until "Let's fight"
        press "Let's fight"
        until Versus
    )");
    EXPECT_FALSE(GameView::Capture().backKey);
    ASSERT_NE(PopupManager::Instance()->ShowPopup<DifficultyLevelPopup>(), nullptr);
    runtime->Tick();
    EXPECT_TRUE(GameView::Capture().backKey);
}

// The versus pick says whose choice it is, in the player's language.
TEST_F(FightEventsScriptTest, ThePickSaysWhoseChoiceItIsInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* toThePick;
        const char* first;
        const char* second;
    };
    for (const Case& c :
         {Case{"en", R"(
            until "Tap to start" 20
            press "Tap to start"
            until "Let's fight"
            press "Let's fight"
            press Versus
            until Beginner
            press Beginner
            until Valdrin
        )",
               "Pick your fighter (player 1).", "Now pick the computer's fighter (player 2)."},
          Case{"es", R"(
            until "Toca para empezar" 20
            press "Toca para empezar"
            until "¡A luchar!"
            press "¡A luchar!"
            press Versus
            until Principiante
            press Principiante
            until Valdrin
        )",
               "Elige tu luchador (jugador 1).",
               "Ahora elige el luchador del ordenador (jugador 2)."}}) {
        runtime.reset();
        ForgetTheLastRun();
        Restart();
        SavedData game = StarterGame(kValdrin);
        game.language = c.language;
        ASSERT_TRUE(WriteGuestGame(dataDir, game));
        RegisterGameScenes();
        Engine::SceneManager::LoadScene(0);
        runtime->Tick();
        Play(c.toThePick);
        EXPECT_EQ(GameView::Capture().whosePick, c.first) << c.language;
        Play(R"(
            press Valdrin
            wait 0.5
        )");
        EXPECT_EQ(GameView::Capture().whosePick, c.second) << c.language;
    }
}

}  // namespace
