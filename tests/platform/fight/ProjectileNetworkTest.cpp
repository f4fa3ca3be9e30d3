/*
 * Plays a host and a client in one process over loopback and checks that a shot fired in the
 * host's battle appears, moves and hits on the client. The test steps the host's battle itself and
 * sends a snapshot after each step; Package is the client and mirrors it in its current battle.
 * Hits take a second path: the recorder hands them to the host as events, and the client raises
 * them through Events::OnHit. Pump drives both ends in turn until a condition holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/TemplateAsset.h"
#include "platform/fight/Events.h"
#include "platform/fight/FightWire.h"
#include "platform/fight/NetworkFight.h"
#include "platform/fight/Package.h"
#include "platform/net/NetTestSupport.h"
#include "tests/platform/fight/FightSupport.h"

namespace {

using namespace Fight;

constexpr float kStep = FightTest::kStep;

// What the host of the test writes down of its battle: the hits, as the package's host does.
struct HitRecorder : BattleListener {
    // Neither pointer is owned, and both must be set before the first hit. The battle takes its
    // listener when it is built, so its own address can only be filled in afterwards.
    FightHost* host = nullptr;
    const Battle* battle = nullptr;
    void OnHit(const HitBox& box, const MovePtr& move, const CharacterPtr& hitter) override {
        // Tells the sides apart by character pointer, so the two fighters need different character
        // objects.
        const int p = hitter == battle->GetFighter(1).Character() ? 1 : 2;
        host->Record({.kind = FightEvent::Kind::Hit,
                      .player = p,
                      .box = box,
                      .move = Battle::MoveIndex(battle->GetFighter(p), move.get())});
    }
};

class ProjectileNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Package and Events hold state shared by the whole process, so each test starts from a
        // reset; the config is fetched only after it.
        Package::Reset();
        Events::ClearAll();
        config = Package::Config();
        config->roundOptions.introDelay = 0.1f;
        config->networkOptions.listenAddress = "127.0.0.1";
        config->networkOptions.retryInterval = 0.1f;
        MoveInfo& special = *config->characters[0]->moves[0].attackMoves[4];
        special.projectile =
            AssetRef::Of(Engine::TemplateAsset::FromCode("Fireball", [] { return nullptr; }));
    }
    void TearDown() override {
        Package::Reset();
        // The test's OnHit handler refers to a local vector that is gone by now, so it must not
        // stay registered.
        Events::ClearAll();
    }
    // Each pass steps the client first and then runs the other side's work. Returns whether the
    // condition was met within twenty seconds.
    bool Pump(const std::function<bool()>& done, const std::function<void()>& other) {
        return NetTest::PumpUntil(
            done,
            [&] {
                Package::FixedStep(kStep);
                other();
            },
            std::chrono::seconds(20));
    }

    std::shared_ptr<GlobalInfo> config;
};

TEST_F(ProjectileNetworkTest, TheClientShowsTheHostsShotInFlightAndNamesItsHit) {
    FightHost host({.port = 0, .listenAddress = "127.0.0.1"});
    ASSERT_TRUE(host.Listen());
    // Port 0 lets the system pick a free port, so the real number is known only after Listen.
    config->networkOptions.port = host.Port();
    ASSERT_TRUE(Package::JoinGame("127.0.0.1"));
    std::vector<std::string> hits;
    Events::OnHit.Add(
        [&](HitBox, MovePtr move, CharacterPtr) { hits.push_back(move ? move->moveName : "-"); });

    // The test is the host: its player 1 fires once both stand ready.
    HitRecorder recorder;
    recorder.host = &host;
    InputState pad1, pad2;
    // The copy gives the host's battle its own records, apart from those the client uses.
    BattleSetup setup = BattleSetup::FromConfig(config->Copy());
    setup.p1CPU = setup.p2CPU = false;
    setup.p1Input = &pad1;
    setup.p2Input = &pad2;
    setup.listener = &recorder;
    Battle battle(std::move(setup));
    recorder.battle = &battle;
    bool started = false;
    // One host tick: serve the network, begin the battle when a client has joined, then step and
    // send the result. Once the battle is over no more states go out, but the network is still
    // served.
    auto hostSide = [&] {
        host.Step(kStep);
        if (host.TakeJoined()) {
            battle.Begin();
            started = true;
        }
        if (!started || battle.IsOver())
            return;
        battle.FixedStep(kStep);
        host.SendState(battle.TakeSnapshot());
    };
    ASSERT_TRUE(Pump(
        [&] {
            // The button is pressed only once, so the wait covers the intro and lasts until player
            // 1 can act.
            return started && Package::CurrentBattle() != nullptr &&
                   battle.Phase() == BattlePhase::Fighting && battle.Player1().CanAct();
        },
        hostSide));
    battle.Player1().currentGaugePoints = 100;
    pad1.Press(Button::Button3);
    ASSERT_TRUE(Pump([&] { return !battle.Projectiles().empty(); }, hostSide));
    const int id = battle.Projectiles().front().id;

    // The client takes the shot on from the host's state and shows it where the host has it.
    auto mirrored = [&]() -> const Projectile* {
        for (const auto& p : Package::CurrentBattle()->Projectiles())
            if (p.id == id)
                return &p;
        return nullptr;
    };
    ASSERT_TRUE(Pump([&] { return mirrored() != nullptr; }, hostSide));
    EXPECT_EQ(mirrored()->move->moveName, "Special");
    EXPECT_EQ(mirrored()->player, 1);
    EXPECT_EQ(mirrored()->direction, 1);
    // The host's battle stands still here and only its network runs, so the client can catch up to
    // the same step count. Only then can the two positions be compared exactly.
    ASSERT_TRUE(Pump(
        [&] {
            return battle.Projectiles().empty() ||
                   Package::CurrentBattle()->TakeSnapshot().steps == battle.StepCount();
        },
        [&] { host.Step(kStep); }));
    if (!battle.Projectiles().empty()) {
        ASSERT_NE(mirrored(), nullptr);
        EXPECT_EQ(mirrored()->x, battle.Projectiles().front().x);
    }

    // The hit comes with the host's state: gone from the air, its move named.
    ASSERT_TRUE(Pump([&] { return !hits.empty(); }, hostSide));
    EXPECT_EQ(hits, std::vector<std::string>{"Special"});
    EXPECT_TRUE(battle.Projectiles().empty());
    EXPECT_EQ(mirrored(), nullptr);
}

}  // namespace
