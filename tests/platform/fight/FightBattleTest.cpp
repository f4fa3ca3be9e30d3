/*
 * Drives the fight simulation step by step without an engine and checks its outcomes. Most tests
 * go through a fixture that adjusts a default config, builds a battle over two pads and a
 * recording listener, and moves past the intro. A test then sets pads or fighter values, advances
 * a number of steps, and reads both the fighters and what the recorder heard. Config changes must
 * come before the battle is made, while life and gauge are set on the live fighters afterwards.
 * The closing tests hand both sides to the computer and compare whole fights by seed, event log
 * and checksum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/fight/Battle.h"
#include "tests/platform/fight/FightSupport.h"

namespace {

using namespace Fight;
using FightTest::Recorder;
using FightTest::RunToEnd;
using FightTest::Steps;

// Two human sides standing within a jab of each other; the test plays their pads.
class ScriptedBattle : public ::testing::Test {
protected:
    // The sides start 1.2 apart, just outside the 1.0 that bodies keep between them, so a jab
    // reaches without walking. With no intro delay, a single step is enough to be fighting.
    void SetUp() override {
        config = MakeDefaultConfig();
        config->roundOptions.introDelay = 0;
        config->roundOptions.p1XPosition = -0.6f;
        config->roundOptions.p2XPosition = 0.6f;
    }

    // Builds a battle from the current config and replaces the previous one, so a reference
    // returned by an earlier call dangles after the next. Pads and recorder are passed by address
    // and carry over from one battle to the next; a test that loops clears them itself.
    Battle& Make(GameMode mode = GameMode::VersusMode) {
        BattleSetup setup = BattleSetup::FromConfig(config);
        setup.mode = mode;
        setup.p1CPU = setup.p2CPU = false;
        setup.p1Input = &pad1;
        setup.p2Input = &pad2;
        setup.listener = &recorder;
        battle = std::make_unique<Battle>(std::move(setup));
        battle->Begin();
        Steps(*battle, 1);  // past the (empty) intro
        return *battle;
    }

    std::shared_ptr<GlobalInfo> config;
    InputState pad1, pad2;
    Recorder recorder;
    // Declared last so that it is destroyed first: the battle holds pointers to the pads and the
    // recorder above.
    std::unique_ptr<Battle> battle;
};

// Holding back turns a jab's 30 points into 3 and counts as a block, not a hit. The ultimate is
// thrown against the same guard and still takes its full 250.
TEST_F(ScriptedBattle, BlockTakesOnlyChipDamage) {
    struct Case {
        const char* name;
        Button button;
        float gauge;
        bool holdBack;
        bool blocked;
        float damage;
    };
    const Case cases[] = {
        {"jab, guard up", Button::Button1, 0, true, true, 3},
        {"jab, guard down", Button::Button1, 0, false, false, 30},
        {"ultimate ignores the guard", Button::Button4, 100, true, false, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder = {};
        // The pads belong to the fixture, so a button or direction from the case before would leak
        // into this fight.
        pad1.Clear();
        pad2.Clear();
        Battle& b = Make();
        b.Player1().currentGaugePoints = c.gauge;
        // Player 2 stands on the right: back is to the right.
        pad2.SetAxis(Axis::Horizontal, c.holdBack ? 1.0f : 0.0f);
        pad1.Press(c.button);
        Steps(b, 30);
        EXPECT_EQ(recorder.blocks, c.blocked ? 1 : 0);
        EXPECT_EQ(recorder.hits, c.blocked ? 0 : 1);
        EXPECT_FLOAT_EQ(b.Player2().currentLifePoints, 1000 - c.damage);
        EXPECT_EQ(b.Player1().HitsLanded(), c.blocked ? 0 : 1);
        EXPECT_EQ(b.Player2().HitsBlocked(), c.blocked ? 1 : 0);
    }
}

TEST_F(ScriptedBattle, ChainFollowsItsLinksAndCountsTheCombo) {
    Battle& b = Make();
    int longest = 0;
    // Pressing at every step means a press is there whenever a link opens, without the test
    // knowing the timing of the moves.
    for (int i = 0; i < 45; ++i) {
        pad1.Press(Button::Button1);
        Steps(b, 1);
        // The count falls back to 0 once the victim recovers, so the peak is kept while the chain
        // runs.
        longest = std::max(longest, b.Player2().comboHits);
    }
    // At least three, since the button is still being pressed after the uppercut and another move
    // may begin within the 45 steps. The assertion also guards the indexing below.
    ASSERT_GE(recorder.moveNames.size(), 3u);
    EXPECT_EQ(recorder.moveNames[0], "Jab");
    EXPECT_EQ(recorder.moveNames[1], "Jab 2");
    EXPECT_EQ(recorder.moveNames[2], "Uppercut");
    EXPECT_EQ(longest, 3);
    // The three hits add up to 125, leaving 875; a fourth hit landing within the loop would break
    // this.
    EXPECT_FLOAT_EQ(b.Player2().currentLifePoints, 1000 - 30 - 35 - 60);
    // The combo alert names the one landing it; the first hit has its own alert.
    EXPECT_EQ(recorder.alerts[0], "Fight!|-");
    EXPECT_EQ(recorder.alerts[1], "First Hit!|Fighter 1");
    // The second and third hits each raise this alert, with the placeholder still unfilled in the
    // text the listener gets.
    EXPECT_EQ(recorder.alerts[2], "%combo% Hit Combo!|Fighter 1");
    EXPECT_EQ(recorder.alerts[3], "%combo% Hit Combo!|Fighter 1");
    // Once player 2 is back on its feet, the count starts again.
    pad1.Clear();
    Steps(b, 60);
    EXPECT_EQ(b.Player2().comboHits, 0);
}

// ResolveMove tells which move a button would start but does not start it: after all these queries
// the recorder holds just the special that was really pressed.
TEST_F(ScriptedBattle, MovesNeedTheirPreviousMoveAndTheirGauge) {
    Battle& b = Make();
    const Fighter& p1 = b.Player1();
    EXPECT_EQ(b.ResolveMove(p1, Button::Button1)->moveName, "Jab");  // not "Jab 2" from neutral
    EXPECT_EQ(b.ResolveMove(p1, Button::Button3), nullptr);          // special costs 50
    // Exactly the price is enough: 50 opens the special, while the ultimate at 100 stays closed.
    b.Player1().currentGaugePoints = 50;
    ASSERT_NE(b.ResolveMove(p1, Button::Button3), nullptr);
    EXPECT_EQ(b.ResolveMove(p1, Button::Button4), nullptr);  // ultimate costs 100

    EXPECT_EQ(p1.CurrentClip().name, "Idle");
    pad1.Press(Button::Button3);
    Steps(b, 1);
    EXPECT_EQ(p1.CurrentClip().name, "Special");
    ASSERT_EQ(recorder.moveNames.size(), 1u);
    EXPECT_EQ(recorder.moveNames[0], "Special");
    // The special has used up its 50 points by the end of the step that starts it.
    EXPECT_FLOAT_EQ(p1.currentGaugePoints, 0);
    // Nothing starts while the special plays and no link is open.
    pad1.Press(Button::Button2);
    Steps(b, 1);
    EXPECT_EQ(recorder.moves, 1);
}

TEST_F(ScriptedBattle, TrainingRoomHasNoTimeLimitAndNoKnockOut) {
    Battle& b = Make(GameMode::TrainingRoom);
    ASSERT_FALSE(recorder.timer.empty());
    EXPECT_TRUE(std::isinf(recorder.timer.front()));
    // Ten points are fewer than the jab's 30, so in a versus fight this hit would be a knock-out.
    // Here the round goes on and life is back to full by the end of the long run.
    b.Player2().currentLifePoints = 10;
    pad1.Press(Button::Button1);
    Steps(b, 3000);
    EXPECT_EQ(b.Phase(), BattlePhase::Fighting);
    EXPECT_EQ(recorder.roundEnds, 0);
    EXPECT_FLOAT_EQ(b.Player2().currentLifePoints, 1000);
}

TEST_F(ScriptedBattle, KnockOutEndsTheRoundAndTheNextStartsWhole) {
    Battle& b = Make();
    // Less than the 30 points of a jab, so one hit decides the round.
    b.Player2().currentLifePoints = 20;
    pad1.Press(Button::Button1);
    Steps(b, 10);
    EXPECT_EQ(b.Phase(), BattlePhase::RoundOver);
    EXPECT_EQ(b.Player2().State(), FighterState::KnockedOut);
    EXPECT_EQ(b.Player1().RoundsWon(), 1);
    // The cast drops a partial step of the delay; the 2 extra steps make up for it and let the
    // next round begin.
    Steps(b, static_cast<int>(config->roundOptions.endRoundDelay / FightTest::kStep) + 2);
    EXPECT_EQ(b.CurrentRound(), 2);
    EXPECT_FLOAT_EQ(b.Player2().currentLifePoints, 1000);
    // The filter goes by the start of the line, so "round" keeps the "round end" lines as well.
    EXPECT_EQ((FightTest::Only(recorder.log, {"round"})),
              (std::vector<std::string>{"round 1", "round end Fighter 1", "round 2"}));
}

// A starting share counts when it lies above 0 and up to 1, and it applies to the first round
// alone. Anything else falls back to full life, so that nobody begins a fight already knocked out.
TEST_F(ScriptedBattle, TheFirstRoundStartsAtEachSidesStartingLifeAndTheNextWhole) {
    struct Case {
        const char* name;
        float fraction;
        float life;  // player 1's life points at the start (of 1000)
    };
    const Case cases[] = {
        {"carried health", 0.35f, 350},
        {"whole", 1.0f, 1000},
        {"the smallest share still stands", 1e-6f, 1e-3f},
        {"none would start knocked out: whole", 0.0f, 1000},
        {"below none: whole", -0.2f, 1000},
        {"above whole: whole", 1.5f, 1000},
        {"not a number: whole", std::nanf(""), 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pair holds player 1's share, then player 2's. It must be set before Make, which
        // reads the config.
        config->startingLifeFraction = {c.fraction, 1.0f};
        Battle& b = Make();
        // The float comparison is relative to the size of the values, so 1e-6 of 1000, which is
        // 0.001, is still told apart from 0.
        EXPECT_FLOAT_EQ(b.Player1().currentLifePoints, c.life);
        EXPECT_FLOAT_EQ(b.Player2().currentLifePoints, 1000);
        EXPECT_EQ(b.Phase(), BattlePhase::Fighting);
    }

    // Player 2 starts hurt; after its knock-out the next round starts whole.
    config->startingLifeFraction = {1.0f, 0.02f};
    // A share of 0.02 gives 20 of 1000 points, again less than one jab takes.
    Battle& b = Make();
    EXPECT_FLOAT_EQ(b.Player2().currentLifePoints, 20);
    pad1.Press(Button::Button1);
    Steps(b, 10);
    ASSERT_EQ(b.Phase(), BattlePhase::RoundOver);
    Steps(b, static_cast<int>(config->roundOptions.endRoundDelay / FightTest::kStep) + 2);
    EXPECT_EQ(b.CurrentRound(), 2);
    EXPECT_FLOAT_EQ(b.Player2().currentLifePoints, 1000);
}

// Both sides walk right. Player 2 is stopped by the wall and player 1 by player 2, so the run ends
// with the two pressed together at the edge.
TEST_F(ScriptedBattle, BodiesStayApartAndWithinTheStage) {
    config->roundOptions.p1XPosition = 9;
    config->roundOptions.p2XPosition = 11;
    Battle& b = Make();
    pad1.SetAxis(Axis::Horizontal, 1);
    pad2.SetAxis(Axis::Horizontal, 1);  // player 2 backs into the wall
    Steps(b, 200);
    // A fighter's position is its centre, which stops half a body short of the boundary. Two such
    // halves make the distance of 1.0 checked below.
    const float wall = b.Stage()->rightBoundary - 0.5f;
    EXPECT_FLOAT_EQ(b.Player2().X(), wall);
    EXPECT_NEAR(b.Player2().X() - b.Player1().X(), 1.0f, 1e-4f);
}

// Rounds that nobody fights: each one ends when its timer runs out.
class TimedRounds : public ScriptedBattle {
protected:
    // The base has to run first because it creates the config changed here. At 10 apart with
    // untouched pads nobody lands a hit, so life stays as the test left it.
    void SetUp() override {
        ScriptedBattle::SetUp();
        config->roundOptions.roundTime = 3;
        config->roundOptions.endRoundDelay = 0.1f;
        config->roundOptions.p1XPosition = -5;
        config->roundOptions.p2XPosition = 5;
    }
};

TEST_F(TimedRounds, TimerTicksEachSecondThenTimeOver) {
    Battle& b = Make();
    // With the step inside Make, this passes the 3 seconds but stays within the 0.1 second delay
    // that follows. Many more steps would begin round 2 and add its timer values to the list.
    Steps(b, 151);
    // The reported times may lie a little below a whole second, so they are rounded up as a clock
    // would show them.
    std::vector<int> shown;
    for (float t : recorder.timer)
        shown.push_back(static_cast<int>(std::ceil(t)));
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(recorder.timeOvers, 1);
    EXPECT_EQ(b.Phase(), BattlePhase::RoundOver);
}

TEST_F(TimedRounds, RoundsNeededFollowTheTotal) {
    // A side needs more than half of the total: 1, 2, 3 and 3 wins for totals of 1, 3, 4 and 5.
    // The even total shows that half is not enough.
    for (int total : {1, 3, 4, 5}) {
        SCOPED_TRACE(total);
        config->roundOptions.totalRounds = total;
        recorder = {};
        Battle& b = Make();
        ASSERT_TRUE(RunToEnd(b));
        // Equal life at every time over: player 2 loses each round.
        EXPECT_EQ(recorder.roundEnds, total / 2 + 1);
        EXPECT_EQ(recorder.timeOvers, total / 2 + 1);
        EXPECT_EQ(b.Winner(), &b.Player1());
        EXPECT_EQ(recorder.log.back(), "end Fighter 1 Fighter 2");
    }
}

// Life is compared as a share of each fighter's own maximum. 300 of 800 and 450 of 1200 are both
// 0.375, a tie that goes to player 1; one point less gives 0.37375 and the round to player 2,
// although the absolute lives hardly differ from the tie.
TEST_F(TimedRounds, TimeOverGoesToTheHigherLifeRatio) {
    struct Case {
        int max1, max2;
        float life1, life2;
        int winner;
    };
    const Case cases[] = {
        {1000, 1000, 500, 900, 2},
        {1000, 1000, 900, 500, 1},
        {800, 1200, 300, 450, 1},  // equal ratios: player 2 loses
        {800, 1200, 299, 450, 2},
    };
    for (const auto& c : cases) {
        // The maximum belongs to the character and is set before the battle is built; the current
        // life is set on the fighter after it.
        config->characters[0]->lifePoints = c.max1;
        config->characters[1]->lifePoints = c.max2;
        recorder = {};
        Battle& b = Make();
        b.Player1().currentLifePoints = c.life1;
        b.Player2().currentLifePoints = c.life2;
        // Long enough to finish the first round of 3 seconds, too short to finish a second, so the
        // winner has exactly one.
        Steps(b, 200);
        EXPECT_EQ(b.GetFighter(c.winner).RoundsWon(), 1) << c.life1 << " vs " << c.life2;
    }
}

// The time over callback comes before the round is judged. With equal lives player 1 would win, so
// a win for player 2 proves that the life set inside the callback was taken into account.
TEST_F(TimedRounds, TheInterfaceMayDecideTheTimeOver) {
    // As the game does: the loser's life is set to 0 when the time is over.
    struct Decider : Recorder {
        Battle* battle = nullptr;
        std::vector<float> lives;
        void OnTimeOver() override { battle->Player1().currentLifePoints = 0; }
        void OnLifePointsChange(float value, const CharacterPtr&) override {
            lives.push_back(value);
        }
    } decider;
    BattleSetup setup = BattleSetup::FromConfig(config);
    setup.p1CPU = setup.p2CPU = false;
    setup.listener = &decider;
    Battle b(setup);
    // The listener has to exist before the battle and also needs a pointer to it. The link is
    // closed here, before any step can reach the callback that uses it.
    decider.battle = &b;
    b.Begin();
    Steps(b, 200);
    EXPECT_EQ(b.Player2().RoundsWon(), 1);
    // A life value written from outside is still reported to the listener, and just once.
    EXPECT_EQ(decider.lives, (std::vector<float>{0}));
}

// Each setup starts complete and loses a single piece, so the exception can be blamed on that
// piece. The last one has a character, but an empty one without moves.
TEST(BattleSetupTest, MissingPiecesAreRefused) {
    auto config = MakeDefaultConfig();
    BattleSetup noStage = BattleSetup::FromConfig(config);
    noStage.stage = nullptr;
    EXPECT_THROW(Battle{noStage}, std::invalid_argument);
    BattleSetup noPlayer = BattleSetup::FromConfig(config);
    noPlayer.player2 = nullptr;
    EXPECT_THROW(Battle{noPlayer}, std::invalid_argument);
    BattleSetup noMoves = BattleSetup::FromConfig(config);
    noMoves.player1 = std::make_shared<CharacterInfo>();
    EXPECT_THROW(Battle{noMoves}, std::invalid_argument);
}

struct CpuFight {
    AIDifficultyLevel level1, level2;
    std::uint64_t seed;
};

// Plays one fight between two computer sides to its end and returns what was recorded; checksum
// and winner are optional outputs, with 0 for no winner. The end is checked with EXPECT because a
// fatal assertion cannot be used in a function that returns a value.
Recorder PlayCpuFight(const CpuFight& f, std::uint64_t* checksum = nullptr, int* winner = nullptr) {
    auto config = MakeDefaultConfig();
    BattleSetup setup = BattleSetup::FromConfig(config);
    setup.p1CPU = setup.p2CPU = true;
    setup.p1Difficulty = f.level1;
    setup.p2Difficulty = f.level2;
    setup.seed = f.seed;
    Recorder recorder;
    setup.listener = &recorder;
    Battle battle(setup);
    battle.Begin();
    EXPECT_TRUE(RunToEnd(battle));
    if (checksum)
        *checksum = battle.Checksum();
    if (winner)
        *winner = battle.Winner() ? battle.Winner()->PlayerNumber() : 0;
    return recorder;
}

TEST(CpuBattleTest, EveryFightEndsWithAWinnerAndItsEventsInOrder) {
    for (int a = 0; a <= 5; ++a) {
        for (int b : {0, 2, 5}) {
            for (std::uint64_t seed : {1u, 7u}) {
                const CpuFight f{static_cast<AIDifficultyLevel>(a),
                                 static_cast<AIDifficultyLevel>(b), seed};
                SCOPED_TRACE(testing::Message() << a << " vs " << b << " seed " << seed);
                int winner = 0;
                Recorder r = PlayCpuFight(f, nullptr, &winner);
                ASSERT_NE(winner, 0);
                // The flow is "begin", a pair of lines for each round, then "end": 6 lines for a
                // fight of two rounds, 8 for three.
                auto flow = FightTest::Only(r.log, {"begin", "round", "end"});
                ASSERT_GE(flow.size(), 4u);
                EXPECT_EQ(flow.front(), "begin Fighter 1 Fighter 2");
                EXPECT_EQ(flow.back().rfind("end Fighter " + std::to_string(winner), 0), 0u);
                // round n, round end, round n+1, ... alternate, numbered from 1.
                int wins[3] = {0, 0, 0};
                // Odd places hold round begins and even ones round ends. Place 3, for example,
                // must be "round 2", since (3 + 1) / 2 is 2.
                for (std::size_t i = 1; i + 1 < flow.size(); ++i) {
                    if (i % 2 == 1) {
                        EXPECT_EQ(flow[i], "round " + std::to_string((i + 1) / 2));
                    } else {
                        ASSERT_EQ(flow[i].rfind("round end Fighter ", 0), 0u) << flow[i];
                        // The last character of the line is the number of the winner, used as
                        // index; slot 0 stays unused.
                        ++wins[flow[i].back() - '0'];
                    }
                }
                EXPECT_EQ(flow.size() % 2, 0u);
                EXPECT_EQ(wins[winner], 2);
                EXPECT_LT(wins[3 - winner], 2);
                EXPECT_GT(r.moves, 0);
            }
        }
    }
}

TEST(CpuBattleTest, SameSeedSameFight) {
    const CpuFight f{AIDifficultyLevel::Hard, AIDifficultyLevel::Normal, 1234};
    std::uint64_t first = 0, second = 0;
    Recorder a = PlayCpuFight(f, &first);
    Recorder b = PlayCpuFight(f, &second);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(first, second);

    // Different seeds may lead to the same fight, so it is enough that one of the three differs
    // from the first.
    std::set<std::uint64_t> checksums{first};
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        std::uint64_t other = 0;
        PlayCpuFight({f.level1, f.level2, seed}, &other);
        checksums.insert(other);
    }
    EXPECT_GT(checksums.size(), 1u);
}

TEST(CpuBattleTest, HigherDifficultyWinsMostFights) {
    int strongerWins = 0;
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        int winner = 0;
        // Sides swap, so the stronger one is not always player 1.
        const bool strongFirst = seed % 2 == 0;
        PlayCpuFight({strongFirst ? AIDifficultyLevel::VeryHard : AIDifficultyLevel::Easy,
                      strongFirst ? AIDifficultyLevel::Easy : AIDifficultyLevel::VeryHard, seed},
                     nullptr, &winner);
        if (winner == (strongFirst ? 1 : 2))
            ++strongerWins;
    }
    // The seeds are fixed, so the result repeats from run to run; the bound leaves room for two
    // upsets in ten fights.
    EXPECT_GE(strongerWins, 8);
}

}  // namespace
