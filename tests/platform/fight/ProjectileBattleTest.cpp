/*
 * Exercises projectile moves in battles stepped by hand: the launch, the flight, the hit or block,
 * the ways a shot ends, and its copy through snapshot and wire. The fixture edits a default
 * config, Make() turns it into a running battle driven by two pads, and Fire() brings player 1's
 * shot into the air. Config edits come before Make(), since the battle is built there. Outcomes
 * are read from the battle's projectile list and from the recorder's log. The last test leaves the
 * battle out and alters encoded bytes directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/fight/Battle.h"
#include "platform/fight/FightWire.h"
#include "tests/platform/fight/FightSupport.h"

namespace {

using namespace Fight;
using FightTest::Recorder;
using FightTest::Steps;

constexpr std::size_t kSpecial = 4;  // the default move set's Button3 move

// The factory yields no object, which is enough here because the tests look only at the battle's
// own projectile list. The reference itself must be filled in: a move whose projectile lacks a
// template strikes directly instead of firing.
AssetRef BallTemplate() {
    return AssetRef::Of(Engine::TemplateAsset::FromCode("Fireball", [] { return nullptr; }));
}

// Player 1's special fires a ball across a wide stage; the sides stand far beyond its reach.
class ProjectileBattle : public ::testing::Test {
protected:
    void SetUp() override {
        config = MakeDefaultConfig();
        config->roundOptions.introDelay = 0;
        config->roundOptions.p1XPosition = -6;
        config->roundOptions.p2XPosition = 6;
        Special().projectile = BallTemplate();
        Special().projectileSpeed = 20;
    }
    // Returns the record inside config, not a copy, so a change made through it also reaches every
    // battle a test builds later.
    MoveInfo& Special() const { return *config->characters[0]->moves[0].attackMoves[kSpecial]; }

    // Replaces any earlier battle, so a test can call it once per case. The pads and the recorder
    // are not reset here; a loop that needs a fresh log clears the recorder itself.
    Battle& Make() {
        BattleSetup setup = BattleSetup::FromConfig(config);
        setup.p1CPU = setup.p2CPU = false;
        setup.p1Input = &pad1;
        setup.p2Input = &pad2;
        setup.listener = &recorder;
        setup.seed = 3;
        battle = std::make_unique<Battle>(std::move(setup));
        battle->Begin();
        // With an intro delay of 0, one step is enough for the tests to press buttons straight
        // after this call.
        Steps(*battle, 1);
        return *battle;
    }
    // Player 1 fires its special; steps until the shot is out.
    void Fire() {
        // The special costs gauge, so the meter is filled before the press.
        battle->Player1().currentGaugePoints = 100;
        // Pressed once, outside the loop: player 1 must be free to start the move when this is
        // called.
        pad1.Press(Button::Button3);
        for (int i = 0; i < 60 && battle->Projectiles().empty(); ++i)
            Steps(*battle, 1);
        ASSERT_EQ(battle->Projectiles().size(), 1u);
    }

    std::shared_ptr<GlobalInfo> config;
    InputState pad1, pad2;
    Recorder recorder;
    // Declared last and so destroyed first: the battle was handed plain pointers to the pads and
    // the recorder above.
    std::unique_ptr<Battle> battle;
};

TEST_F(ProjectileBattle, AShotLeavesTheHandAtTheFirstActiveFrameAndStrikesWhereItReachesTheFoe) {
    struct Case {
        const char* name;
        bool guard;
        const char* event;
        float damage;
    };
    // A block lets a tenth of the damage through: 12 instead of 120. The event names the one who
    // did it, the hitter for a hit and the defender for a block.
    const Case cases[] = {
        {"hit", false, "hit Special Fighter 1", 120},
        {"blocked", true, "block Special Fighter 2", 120 * 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder = {};
        Make();
        if (c.guard)
            pad2.SetAxis(Axis::Horizontal, 1);  // player 2 faces left: back is right
        const float life = battle->Player2().currentLifePoints;
        battle->Player1().currentGaugePoints = 100;
        pad1.Press(Button::Button3);
        int steps = 0;
        while (battle->Projectiles().empty() && steps < 60) {
            Steps(*battle, 1);
            ++steps;
        }
        ASSERT_EQ(battle->Projectiles().size(), 1u);
        // Fired at the first active frame.
        EXPECT_GE(battle->Player1().CurrentMoveFrame(), 10.0f);
        EXPECT_LT(battle->Player1().CurrentMoveFrame(), 11.2f);
        // Taken as a copy, because the list changes with the steps below.
        const Projectile shot = battle->Projectiles().front();
        EXPECT_EQ(shot.player, 1);
        EXPECT_EQ(shot.move->moveName, "Special");
        EXPECT_EQ(shot.direction, 1);
        // The shot starts 0.5 in front of the fighter and has already moved once in the step that
        // created it: -6 + 0.5 + 20 * 0.02 = -5.1.
        EXPECT_FLOAT_EQ(shot.x, -6 + 0.5f + 20 * FightTest::kStep);
        EXPECT_FLOAT_EQ(shot.y, 1.0f);
        // Out of the move's reach nothing struck at once: the shot flies to the foe.
        EXPECT_EQ(recorder.hits + recorder.blocks, 0);
        float last = shot.x;
        int flight = 0;
        while (!battle->Projectiles().empty() && flight < 200) {
            Steps(*battle, 1);
            ++flight;
            if (!battle->Projectiles().empty()) {
                // The list is checked again after the step, since that step may have been the one
                // that removed the shot.
                EXPECT_GT(battle->Projectiles().front().x, last);
                last = battle->Projectiles().front().x;
            }
        }
        ASSERT_EQ(FightTest::Only(recorder.log, {"hit", "block"}),
                  std::vector<std::string>{c.event});
        // About eleven units at 0.4 a step.
        EXPECT_GE(flight, 25);
        EXPECT_FLOAT_EQ(battle->Player2().currentLifePoints, life - c.damage);
        EXPECT_EQ(battle->Player1().HitsLanded(), c.guard ? 0 : 1);
        EXPECT_EQ(battle->Player2().HitsBlocked(), c.guard ? 1 : 0);
        // The pad belongs to the fixture and outlives the battle, so the guard direction is
        // released by hand.
        pad2.SetAxis(Axis::Horizontal, 0);
    }
}

TEST_F(ProjectileBattle, AShotThatMissesLeavesTheArenaAndOneInFlightGoesWithTheRound) {
    // A foe whose body stands far above the shot's flight.
    auto tall = std::make_shared<CharacterInfo>(*config->characters[1]);
    // The shot flies at height 1 and this body is centred at height 5 with a size of 0.5, so they
    // never meet.
    tall->hitBoxes = {{BodyPart::Body, 0, 5, 0.5f}};
    config->player2Character = tall;
    Make();
    Fire();
    // Sixty steps at 0.4 are 24 units, which takes the shot from -5.1 past the foe at 6 and out of
    // the arena.
    Steps(*battle, 60);
    EXPECT_TRUE(battle->Projectiles().empty());
    EXPECT_EQ(recorder.hits + recorder.blocks, 0);
    EXPECT_FLOAT_EQ(battle->Player2().currentLifePoints, battle->Player2().MaxLifePoints());

    // The round ends with a shot in the air: it goes with it.
    Steps(*battle, 60);
    Fire();
    battle->Player2().currentLifePoints = 0;
    Steps(*battle, 1);
    EXPECT_EQ(battle->Phase(), BattlePhase::RoundOver);
    EXPECT_TRUE(battle->Projectiles().empty());
}

TEST_F(ProjectileBattle, AMoveWhoseProjectileHasNoTemplateStrikesAtArmsLength) {
    // Clears the template but leaves a name, which the logged error is expected to quote.
    Special().projectile = {};
    Special().projectile.name = "NoSuchBall";
    // The fighters stand 12 units apart, so a reach of 20 lets the direct strike land.
    Special().reach = 20;
    // Lives across both rounds, so its count adds up two battles: one message from each gives 2.
    Engine::LogCapture log;
    for (int round = 0; round < 2; ++round) {
        recorder = {};
        Make();
        battle->Player1().currentGaugePoints = 100;
        pad1.Press(Button::Button3);
        Steps(*battle, 20);
        EXPECT_TRUE(battle->Projectiles().empty());
        EXPECT_EQ(FightTest::Only(recorder.log, {"hit"}),
                  std::vector<std::string>{"hit Special Fighter 1"});
    }
    // Once a fight.
    EXPECT_EQ(log.Count("The move 'Special' fires 'NoSuchBall', which has no template"), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "NoSuchBall"));
}

// Both sides on the computer, both firing: the same seed gives the same fight, shots included.
TEST_F(ProjectileBattle, ASeededFightWithShotsReplaysTheSame) {
    auto p2 = config->characters[1];
    // SetUp gives a template only to the first character; the second needs its own to fire.
    p2->moves[0].attackMoves[kSpecial]->projectile = BallTemplate();
    for (const auto& character : {config->characters[0], p2}) {
        // Free and in reach from afar, so the computer fires often.
        MoveInfo& special = *character->moves[0].attackMoves[kSpecial];
        special.gaugeCost = 0;
        special.reach = 10;
    }
    // Plays one whole fight and returns the checksum after each step together with the event log.
    // Shots are counted by id: ids start at 1 and rise, so an id above the highest seen so far is
    // a new shot, while one still in flight is not counted again.
    auto run = [&](std::uint64_t seed, int& shots) {
        BattleSetup setup = BattleSetup::FromConfig(config);
        setup.p1CPU = setup.p2CPU = true;
        setup.p1Difficulty = setup.p2Difficulty = AIDifficultyLevel::Hard;
        setup.seed = seed;
        Recorder events;
        setup.listener = &events;
        Battle b(std::move(setup));
        b.Begin();
        std::vector<std::uint64_t> sums;
        int lastId = 0;
        // The step limit keeps a fight that never ends from hanging the test; the IsOver check
        // below then reports it.
        while (!b.IsOver() && b.StepCount() < 100000) {
            b.FixedStep(FightTest::kStep);
            sums.push_back(b.Checksum());
            for (const auto& shot : b.Projectiles())
                if (shot.id > lastId) {
                    lastId = shot.id;
                    ++shots;
                }
        }
        EXPECT_TRUE(b.IsOver());
        return std::make_pair(sums, events.log);
    };
    int shotsA = 0, shotsB = 0;
    const auto a = run(11, shotsA);
    const auto b = run(11, shotsB);
    // Makes sure shots were really fired, as two fights without them would also match.
    EXPECT_GT(shotsA, 2);
    EXPECT_EQ(shotsA, shotsB);
    // Comparing the sums of all steps catches a divergence that the event log alone would not
    // show.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

TEST_F(ProjectileBattle, ShotsGoWithTheSnapshotAndTheWireAndComeBackAsTheyWent) {
    Make();
    Fire();
    const BattleSnapshot snapshot = battle->TakeSnapshot();
    ASSERT_EQ(snapshot.projectiles.size(), 1u);
    // The snapshot holds the move as its index in the move set, not as a pointer, so a receiver
    // can look it up in its own records.
    EXPECT_EQ(snapshot.projectiles[0].move, static_cast<int>(kSpecial));
    EXPECT_EQ(snapshot.nextProjectileId, 2);

    FightState state;
    state.snapshot = snapshot;
    const auto decoded = FightState::Decode(state.Encode());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->snapshot, snapshot);

    // A mirror takes the shot on and shows it where the host has it.
    BattleSetup setup = BattleSetup::FromConfig(config);
    Battle mirror(std::move(setup));
    // The mirror was never begun: the snapshot alone puts it in the host's state.
    mirror.Restore(decoded->snapshot);
    ASSERT_EQ(mirror.Projectiles().size(), 1u);
    EXPECT_EQ(mirror.Projectiles()[0].id, battle->Projectiles()[0].id);
    EXPECT_EQ(mirror.Projectiles()[0].x, battle->Projectiles()[0].x);
    EXPECT_EQ(mirror.Projectiles()[0].move->moveName, "Special");
    EXPECT_EQ(mirror.TakeSnapshot(), snapshot);
    EXPECT_EQ(mirror.Checksum(), battle->Checksum());

    // A shot of a move the records lack, or of no player, is not taken on.
    BattleSnapshot odd = snapshot;
    odd.projectiles[0].move = 99;
    // Move 0 exists, so it is player 0 that rules this shot out, while the first is dropped for
    // its index of 99.
    odd.projectiles.push_back({.id = 7, .player = 0, .move = 0});
    mirror.Restore(odd);
    EXPECT_TRUE(mirror.Projectiles().empty());
}

TEST_F(ProjectileBattle, AStateWithTooManyShotsOrABadOneIsRefused) {
    FightState state;
    for (int i = 0; i < static_cast<int>(FightState::kMaxProjectiles) + 1; ++i)
        state.snapshot.projectiles.push_back({.id = i + 1, .player = 1});
    // The sender keeps to the limit.
    auto sent = FightState::Decode(state.Encode());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->snapshot.projectiles.size(), FightState::kMaxProjectiles);

    FightState one;
    one.snapshot.projectiles.push_back({.id = 1, .player = 1, .x = 2});
    const auto base = one.Encode();
    // The untouched bytes must decode, so that each refusal below can be put down to the one
    // altered field.
    ASSERT_TRUE(FightState::Decode(base));
    // The count, then each shot: id (4), player (1), move (4), x (4), y (4), direction (1); then
    // the next id (4).
    const std::size_t count = base.size() - 4 - 18 - 2;
    auto many = base;
    many[count] = static_cast<std::uint8_t>(FightState::kMaxProjectiles + 1);
    EXPECT_FALSE(FightState::Decode(many));
    auto player = base;
    // The player follows the 4-byte id; 3 is neither side.
    player[count + 2 + 4] = 3;
    EXPECT_FALSE(FightState::Decode(player));
    auto direction = base;
    // Direction is the shot's last byte, at 4 + 1 + 4 + 4 + 4 = 17.
    direction[count + 2 + 17] = 2;
    EXPECT_FALSE(FightState::Decode(direction));
    auto nan = base;
    // x starts at 4 + 1 + 4 = 9. The bytes are 0x7FC00000 with the lowest first, a quiet NaN.
    for (std::size_t i = 0; i < 4; ++i)
        nan[count + 2 + 9 + i] = std::array<std::uint8_t, 4>{0x00, 0x00, 0xC0, 0x7F}[i];
    EXPECT_FALSE(FightState::Decode(nan));
}

}  // namespace
