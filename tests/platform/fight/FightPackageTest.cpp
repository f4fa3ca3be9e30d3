/*
 * Runs whole fights through the static Package interface and checks what a game would notice:
 * screens, events, pausing, delayed actions, selection and network roles. The fixture makes both
 * sides computer players, installs test screens and subscribes to the events, and all of these
 * write into one Trail. Tests then call StartGame, advance time with FixedStep and compare the
 * order of the lines. Because Package and Events are static, each test depends on the reset in
 * SetUp and leaves a reset state behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/fight/Autopilot.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "platform/fight/TouchControls.h"
#include "tests/platform/fight/FightSupport.h"

namespace {

using namespace Fight;

constexpr float kStep = FightTest::kStep;

void StepPackage(int steps) {
    for (int i = 0; i < steps; ++i)
        Package::FixedStep(kStep);
}

// True means a battle exists and is over. False means there is no battle or the limit ran out; the
// default of 200000 steps of 0.02 s covers 4000 simulated seconds.
bool StepUntilOver(int maxSteps = 200000) {
    for (int i = 0; i < maxSteps; ++i) {
        // Fetched anew for each step, because a step can raise an event whose handler ends the
        // game, after which CurrentBattle is null.
        Battle* battle = Package::CurrentBattle();
        if (battle == nullptr || battle->IsOver())
            return battle != nullptr;
        Package::FixedStep(kStep);
    }
    return false;
}

// Screens that note what the package did with them.
struct Trail {
    std::vector<std::string> lines;
};

// Notes the calls the battle screen receives. The lines for game and round events begin with
// "gui", which lets Flow separate them from the static events of the same moment.
struct TestBattleGUI : BattleGUI {
    explicit TestBattleGUI(Trail& t) : trail(t) {}
    // A reference, so the Trail must outlive the screen. The fixture owns it and resets the
    // package in TearDown, before its own members are destroyed.
    Trail& trail;
    void OnShow() override { trail.lines.push_back("show battle"); }
    void OnGameBegin(CharacterPtr a, CharacterPtr b, StagePtr s) override {
        BattleGUI::OnGameBegin(a, b, s);
        trail.lines.push_back("gui begin");
    }
    void OnRoundEnd(CharacterPtr w, CharacterPtr l) override {
        BattleGUI::OnRoundEnd(w, l);
        trail.lines.push_back("gui round end");
    }
    void OnGameEnd(CharacterPtr w, CharacterPtr l) override {
        BattleGUI::OnGameEnd(w, l);
        trail.lines.push_back("gui end");
    }
    void OnHide() override { trail.lines.push_back("hide battle"); }
};

struct TestAfterBattle : VersusModeAfterBattleScreen {
    explicit TestAfterBattle(Trail& t) : trail(t) {}
    Trail& trail;
    void OnShow() override { trail.lines.push_back("show after battle"); }
};

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Package::Reset();
        Events::ClearAll();
        Package::SetSeed(99);
        auto config = Package::Config();
        // Short delays keep the step count low: 0.2 s is about ten steps of 0.02 s.
        config->roundOptions.introDelay = 0.2f;
        config->roundOptions.endRoundDelay = 0.2f;
        // With the computer on both sides a fight reaches its end without any input; tests that
        // need a human side switch this off again.
        Package::SetCPU(1, true);
        Package::SetCPU(2, true);
        Package::SetScreenFactory(
            [this](ScreenKind kind, const std::string&) -> std::shared_ptr<Screen> {
                switch (kind) {
                    case ScreenKind::BattleGUI:
                        return std::make_shared<TestBattleGUI>(trail);
                    case ScreenKind::AfterBattle:
                        return std::make_shared<TestAfterBattle>(trail);
                    case ScreenKind::Pause:
                        return std::make_shared<PauseScreen>();
                    default:
                        // The remaining kinds get no screen, so the fights here must run without
                        // them.
                        return nullptr;
                }
            });
        Events::OnGameBegin.Add(
            [this](CharacterPtr, CharacterPtr, StagePtr) { trail.lines.push_back("game begin"); });
        Events::OnRoundBegin.Add(
            [this](int n) { trail.lines.push_back("round " + std::to_string(n)); });
        Events::OnRoundEnd.Add([this](CharacterPtr w, CharacterPtr) {
            // The winner is told apart by comparing the record itself with player 1's, not by
            // name.
            trail.lines.push_back(std::string("round end ") +
                                  (w == Package::GetPlayer1() ? "p1" : "p2"));
        });
        Events::OnGameEnd.Add([this](CharacterPtr w, CharacterPtr) {
            trail.lines.push_back(std::string("game end ") +
                                  (w == Package::GetPlayer1() ? "p1" : "p2"));
        });
    }
    void TearDown() override {
        Package::Reset();
        Events::ClearAll();
    }

    // The trail without the screen's own event lines. The "show" and "hide" lines stay, since they
    // do not start with "gui"; rfind with position 0 is a plain prefix test.
    std::vector<std::string> Flow() const {
        std::vector<std::string> out;
        for (const auto& line : trail.lines)
            if (line.rfind("gui", 0) != 0)
                out.push_back(line);
        return out;
    }

    Trail trail;
};

TEST_F(PackageTest, ComputerFightRunsToTheAfterBattleScreen) {
    ASSERT_TRUE(Package::StartGame());
    EXPECT_TRUE(Package::IsGameRunning());
    EXPECT_EQ(Package::CurrentRound(), 1);
    ASSERT_TRUE(StepUntilOver());
    EXPECT_FALSE(Package::IsGameRunning());
    const Fighter* winner = Package::CurrentBattle()->Winner();
    ASSERT_NE(winner, nullptr);

    auto flow = Flow();
    // One round would leave only five lines: show, game begin, round 1, round end and game end.
    // Six or more means that the fight went on to another round.
    ASSERT_GE(flow.size(), 6u);
    EXPECT_EQ(flow[0], "show battle");
    EXPECT_EQ(flow[1], "game begin");
    EXPECT_EQ(flow[2], "round 1");
    const std::string side = winner->PlayerNumber() == 1 ? "p1" : "p2";
    EXPECT_EQ(flow.back(), "game end " + side);
    // The interface hears each event before the static event.
    EXPECT_EQ(trail.lines[1], "gui begin");

    // The after-battle screen follows after its delay, in place of the interface.
    const int delaySteps =
        static_cast<int>(Package::Config()->roundOptions.afterBattleDelay / kStep) + 1;
    // Stops three steps early to prove that the screen does not come too soon. A delay of 1 s, for
    // example, gives 50 + 1 = 51 steps, so the trail is checked after 48 and again after 51. The
    // extra step and the margin leave room for float rounding.
    StepPackage(delaySteps - 3);
    EXPECT_EQ(trail.lines.back(), "game end " + side);
    StepPackage(3);
    ASSERT_GE(trail.lines.size(), 2u);
    // Hiding must come before showing, so the two screens are not up together.
    EXPECT_EQ(trail.lines[trail.lines.size() - 2], "hide battle");
    EXPECT_EQ(trail.lines.back(), "show after battle");
    EXPECT_NE(dynamic_cast<AfterBattleScreen*>(Package::CurrentScreen()), nullptr);
}

TEST_F(PackageTest, PauseStopsTheFightUntilResumed) {
    std::vector<float> scales;
    Package::SetTimeScaleHandler([&](float s) { scales.push_back(s); });
    std::vector<bool> paused;
    Events::OnGamePaused.Add([&](bool p) { paused.push_back(p); });
    ASSERT_TRUE(Package::StartGame());
    StepPackage(100);
    Battle* battle = Package::CurrentBattle();
    // Step count, checksum and remaining time are noted before the pause; together they show that
    // neither the clock nor the fighters' state moves while paused.
    const auto steps = battle->StepCount();
    const auto sum = battle->Checksum();
    const float time = battle->TimeLeft();

    Package::ShowPauseScreen();  // the package's own pause screen pauses
    EXPECT_TRUE(Package::IsPaused());
    EXPECT_EQ(Package::TimeScale(), 0);
    StepPackage(500);
    EXPECT_EQ(battle->StepCount(), steps);
    EXPECT_EQ(battle->Checksum(), sum);
    EXPECT_EQ(battle->TimeLeft(), time);

    Package::PauseGame(false);
    EXPECT_EQ(Package::TimeScale(), 1);
    EXPECT_EQ(Package::CurrentPauseScreen(), nullptr);
    StepPackage(1);
    // Exactly one more step: the 500 calls made during the pause were dropped, not saved up and
    // played after resuming.
    EXPECT_EQ(battle->StepCount(), steps + 1);
    // The handler hears each change once, 0 for the pause and 1 for the resume, and nothing from
    // StartGame itself.
    EXPECT_EQ(scales, (std::vector<float>{0, 1}));
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
}

TEST_F(PackageTest, SameSeedSameFight) {
    auto play = [&] {
        // The previous run leaves its screen up. Hiding it before the trail is cleared keeps a
        // "hide battle" line out of the second run, which would make the two trails differ.
        Package::HideScreen();
        trail.lines.clear();
        // Seeded anew for each run, since a fight uses up random draws and the generator would
        // otherwise carry on from where the last fight left it.
        Package::SetSeed(5);
        EXPECT_TRUE(Package::StartGame());
        EXPECT_TRUE(StepUntilOver());
        return std::make_pair(trail.lines, Package::CurrentBattle()->Checksum());
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(first, second);
    // Without a new seed the next fight draws differently.
    trail.lines.clear();
    ASSERT_TRUE(Package::StartGame());
    ASSERT_TRUE(StepUntilOver());
    EXPECT_NE(Package::CurrentBattle()->Checksum(), first.second);
}

TEST_F(PackageTest, AutopilotPlaysPlayerOneAsAHuman) {
    Package::SetCPU(1, false);
    Package::Config()->aiOptions.difficulty = AIDifficultyLevel::VeryEasy;
    // The autopilot acts as the source of the pad, so player one stays a human side to the package
    // while its input is generated. Playing at Impossible against a VeryEasy computer is what
    // makes the expected win below reasonable, and the fixed seeds make it repeatable.
    InputState::Player1().SetSource(std::make_shared<Autopilot>(AIDifficultyLevel::Impossible, 3));
    int playerOneMoves = 0;
    Events::OnMove.Add([&](MovePtr, CharacterPtr c) {
        if (c == Package::GetPlayer1())
            ++playerOneMoves;
    });
    ASSERT_TRUE(Package::StartGame());
    EXPECT_FALSE(Package::IsCPU(1));
    EXPECT_FALSE(Package::Player1Controls()->IsCPU());
    EXPECT_TRUE(Package::Player2Controls()->IsCPU());
    ASSERT_TRUE(StepUntilOver());
    EXPECT_GT(playerOneMoves, 0);
    EXPECT_EQ(Package::CurrentBattle()->Winner()->PlayerNumber(), 1);
}

TEST_F(PackageTest, StartRefusesAMissingStage) {
    // Must exist before StartGame, as it has to be listening when the error is written.
    Engine::LogCapture log;
    Package::SetStage(nullptr);
    EXPECT_FALSE(Package::StartGame());
    EXPECT_FALSE(Package::IsGameRunning());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "The fight has no stage."));
    // The refusal comes before any screen is shown or event raised, so a failed start leaves
    // nothing to undo.
    EXPECT_TRUE(trail.lines.empty());
}

TEST_F(PackageTest, AbandonedFromAnEventReportsNoMore) {
    // Ends the game from inside the battle's own step, while the package is still reporting the
    // round. The plus sign turns the lambda into a plain function pointer. The fixture's handler
    // was added earlier, so its "round end" line is still written.
    Events::OnRoundEnd.Add(+[](CharacterPtr, CharacterPtr) { Package::EndGame(); });
    ASSERT_TRUE(Package::StartGame());
    // Steps a fixed count instead of using StepUntilOver: the battle vanishes on the way, and
    // stepping on without one must be harmless and silent.
    StepPackage(20000);
    EXPECT_EQ(Package::CurrentBattle(), nullptr);
    auto flow = Flow();
    ASSERT_FALSE(flow.empty());
    EXPECT_EQ(flow.back().rfind("round end", 0), 0u);
    EXPECT_EQ(Package::PendingDelayedActions(), 0u);
}

TEST_F(PackageTest, AResetOfDelayedActionsDropsTheAfterBattleScreen) {
    ASSERT_TRUE(Package::StartGame());
    ASSERT_TRUE(StepUntilOver());
    // The single pending action is the after-battle screen, queued when the game ended.
    EXPECT_EQ(Package::PendingDelayedActions(), 1u);
    Package::ResetDelayedSynchronizedActions();
    StepPackage(200);
    EXPECT_EQ(trail.lines.back().rfind("game end", 0), 0u);
}

TEST_F(PackageTest, SelectionAndVolumesLiveInTheConfiguration) {
    auto config = Package::Config();
    // The config holds the same shared records that Package hands out, so a choice made through
    // either side is visible through the other.
    Package::SetPlayer1(config->characters[1]);
    Package::SetPlayer2(config->characters[0]);
    Package::SetGameMode(GameMode::TrainingRoom);
    EXPECT_EQ(config->player1Character, config->characters[1]);
    EXPECT_EQ(Package::GetPlayer2(), config->characters[0]);
    EXPECT_EQ(config->currentGameMode, GameMode::TrainingRoom);
    // Volumes are limited to 0 to 1: 2 becomes 1 and -1 becomes 0.
    Package::SetMusicVolume(2);
    Package::SetSoundFXVolume(-1);
    EXPECT_EQ(Package::MusicVolume(), 1);
    EXPECT_EQ(Package::SoundFXVolume(), 0);
    EXPECT_THROW(Package::SetCPU(3, true), std::out_of_range);

    // Set before the start, because StartGame is what takes the stage's music as the current one.
    config->stages[0]->music.name = "StageTheme";
    ASSERT_TRUE(Package::StartGame());
    EXPECT_EQ(Package::CurrentMusic().name, "StageTheme");
    EXPECT_EQ(Package::Player1Controls()->Character(), config->characters[1]);
}

TEST_F(PackageTest, HostRunsTheFightAndJoinWaitsForIt) {
    ASSERT_TRUE(Package::HostGame());
    EXPECT_EQ(Package::Role(), NetworkRole::Host);
    EXPECT_EQ(Package::GetGameMode(), GameMode::NetworkGame);
    // The fixture made player 2 a computer; hosting overrides that, as the seat belongs to the
    // remote player.
    EXPECT_FALSE(Package::Player2Controls()->IsCPU());
    EXPECT_TRUE(Package::JoinGame("127.0.0.1"));
    EXPECT_EQ(Package::Role(), NetworkRole::Client);
    EXPECT_EQ(Package::RemoteAddress(), "127.0.0.1");
    // Joining drops the hosted battle and starts none of its own, even though JoinGame reports
    // success.
    EXPECT_EQ(Package::CurrentBattle(), nullptr);
}

}  // namespace
