/*
 * Plays fights between two sides over real sockets on the local machine, with the package as one
 * side and the test itself as the other, then checks the wire format on its own. The host runs the
 * battle and sends a snapshot with the events since the last report; the client restores the
 * snapshots and sends back its pad, which plays player 2. Pump steps both sides in turn until a
 * condition holds, so neither side gets ahead unseen. The package and its events are global state,
 * which the fixture resets before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fight/Autopilot.h"
#include "platform/fight/Events.h"
#include "platform/fight/FightWire.h"
#include "platform/fight/NetworkFight.h"
#include "platform/fight/Package.h"
#include "platform/net/NetTestSupport.h"
#include "tests/platform/fight/FightSupport.h"

namespace {

using namespace Fight;

constexpr float kStep = FightTest::kStep;

// A record, in order, of the screens shown and of the start and end of fights. Tests ask it
// whether something has happened, and also whether something has not.
struct Trail {
    std::vector<std::string> lines;
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// Calls the base class first, so the GUI still does its own work, and then records the call. It
// keeps a reference to the fixture's trail and must not outlive it.
struct TrailGUI : BattleGUI {
    explicit TrailGUI(Trail& t) : trail(t) {}
    Trail& trail;
    void OnGameBegin(CharacterPtr a, CharacterPtr b, StagePtr s) override {
        BattleGUI::OnGameBegin(a, b, s);
        trail.lines.push_back("gui begin");
    }
    void OnGameEnd(CharacterPtr w, CharacterPtr l) override {
        BattleGUI::OnGameEnd(w, l);
        trail.lines.push_back("gui end " + w->characterName);
    }
};

// One template stands in for several kinds of screen. OnShow records the name and does not pass
// the call on to the base.
template <typename Base>
struct TrailScreen : Base {
    TrailScreen(Trail& t, std::string n) : trail(t), name(std::move(n)) {}
    Trail& trail;
    std::string name;
    void OnShow() override { trail.lines.push_back("show " + name); }
};

// A side's battle set up as the package sets up its own.
std::unique_ptr<Battle> MakeBattle(const std::shared_ptr<GlobalInfo>& config,
                                   BattleListener* listener, InputState* p1, InputState* p2,
                                   std::uint64_t seed = 5) {
    // Neither player is left to the CPU, so the given pads are what can move the fighters. A
    // mirror passes null for both pads and the listener, because it is filled from snapshots and
    // not stepped.
    BattleSetup setup = BattleSetup::FromConfig(config);
    setup.p1CPU = setup.p2CPU = false;
    setup.p1Input = p1;
    setup.p2Input = p2;
    setup.listener = listener;
    setup.seed = seed;
    return std::make_unique<Battle>(std::move(setup));
}

// What a host writes down of its battle, as the package's host does (the kinds tests read).
struct HostRecorder : BattleListener {
    // Both pointers are set after construction: the battle needs its listener when it is made, and
    // the listener needs the battle to tell the players apart. They must be in place before the
    // battle begins.
    FightHost* host = nullptr;
    const Battle* battle = nullptr;
    // Turns a character into its player number, 1 or 2, or 0 if it belongs to neither fighter.
    // Numbers can be sent to another device, pointers cannot.
    int PlayerOf(const CharacterPtr& c) const {
        return c == battle->GetFighter(1).Character()   ? 1
               : c == battle->GetFighter(2).Character() ? 2
                                                        : 0;
    }
    void OnGameBegin(const CharacterPtr&, const CharacterPtr&, const StagePtr&) override {
        host->Record({.kind = FightEvent::Kind::GameBegin});
    }
    void OnGameEnd(const CharacterPtr& w, const CharacterPtr& l) override {
        host->Record(
            {.kind = FightEvent::Kind::GameEnd, .player = PlayerOf(w), .other = PlayerOf(l)});
    }
    void OnRoundBegin(int n) override {
        host->Record({.kind = FightEvent::Kind::RoundBegin, .number = n});
    }
    void OnHit(const HitBox& box, const MovePtr& move, const CharacterPtr& hitter) override {
        const int p = PlayerOf(hitter);
        // The move is written as its index in the hitter's own list of moves, which the other side
        // looks up again with MoveAt.
        host->Record({.kind = FightEvent::Kind::Hit,
                      .player = p,
                      .box = box,
                      .move = Battle::MoveIndex(battle->GetFighter(p), move.get())});
    }
};

class NetworkFightTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before everything else, since the configuration, seed, screen factory and
        // handlers set below would otherwise be mixed with those of an earlier test.
        Package::Reset();
        Events::ClearAll();
        Package::SetSeed(7);
        config = Package::Config();
        config->roundOptions.introDelay = 0.2f;
        config->roundOptions.endRoundDelay = 0.2f;
        config->roundOptions.afterBattleDelay = 0.2f;
        // Short rounds: whole fights pass in a few hundred steps.
        config->roundOptions.roundTime = 4;
        config->networkOptions.listenAddress = "127.0.0.1";
        // Port 0 lets the system pick a free port, so that tests do not collide. The port actually
        // taken is asked for afterwards with NetworkPort.
        config->networkOptions.port = 0;
        config->networkOptions.retryInterval = 0.1f;
        Package::SetScreenFactory([this](ScreenKind kind,
                                         const std::string&) -> std::shared_ptr<Screen> {
            switch (kind) {
                case ScreenKind::BattleGUI:
                    return std::make_shared<TrailGUI>(trail);
                case ScreenKind::CharacterSelection:
                    return std::make_shared<TrailScreen<CharacterSelectionScreen>>(
                        trail, "character selection");
                case ScreenKind::AfterBattle:
                    return std::make_shared<TrailScreen<AfterBattleScreen>>(trail, "after battle");
                case ScreenKind::ConnectionLost:
                    return std::make_shared<TrailScreen<ConnectionLostScreen>>(trail,
                                                                               "connection lost");
                default:
                    // Other kinds of screen get none; these tests do not look at them.
                    return nullptr;
            }
        });
        Events::OnGameEnd.Add([this](CharacterPtr w, CharacterPtr) {
            trail.lines.push_back("event end " + w->characterName);
        });
        // Counts the hits the package announces, to be compared with the hits recorded or counted
        // on the other side.
        Events::OnHit.Add([this](HitBox, MovePtr, CharacterPtr) { ++packageHits; });
    }
    void TearDown() override {
        // The screen factory and the handlers capture the fixture, so they must be gone before it
        // is destroyed.
        Package::Reset();
        Events::ClearAll();
    }

    // Steps of the package and the test's other side, with real time for the sockets between.
    bool Pump(const std::function<bool()>& done, const std::function<void()>& other) {
        // In each round the package steps first, then the other side. The 20 seconds are real time
        // and bound the wait; a false result means the condition did not come true.
        return NetTest::PumpUntil(
            done,
            [&] {
                Package::FixedStep(kStep);
                other();
            },
            std::chrono::seconds(20));
    }

    std::shared_ptr<GlobalInfo> config;
    Trail trail;
    int packageHits = 0;
};

TEST_F(NetworkFightTest, TheHostStartsWhenTheClientComesAndSendsItTheWholeFight) {
    ASSERT_TRUE(Package::HostGame());
    InputState::Player(1).SetSource(std::make_shared<Autopilot>(AIDifficultyLevel::Hard, 1));
    // Without a client the host may step on, but it must not start a battle.
    for (int i = 0; i < 10; ++i)
        Package::FixedStep(kStep);
    EXPECT_EQ(Package::CurrentBattle(), nullptr);

    // The test plays the client: a mirror of the host's battle and an autopilot on its pad.
    auto peer =
        std::make_unique<FightClient>("127.0.0.1", NetworkOptions{.port = Package::NetworkPort()});
    // The mirror gets its own copy of the configuration, with the short rounds set above, so it
    // shares no objects with the battle it is compared to.
    auto copy = config->Copy();
    auto mirror = MakeBattle(copy, nullptr, nullptr, nullptr);
    Autopilot pilot(AIDifficultyLevel::Hard, 2);
    InputState pad;
    std::vector<FightEvent> events;
    bool over = false;
    // One turn of the client: receive, bring the mirror up to date, let the autopilot decide from
    // the mirror, and send the pad. The pilot sees just what came over the network, as a real
    // client would.
    auto client = [&] {
        peer->Step(kStep);
        // Several reports may have arrived since the last turn. They are applied in order, so the
        // mirror ends at the newest, while the events of each one are kept.
        for (auto& state : peer->TakeStates()) {
            mirror->Restore(state.snapshot);
            events.insert(events.end(), state.events.begin(), state.events.end());
            over = state.snapshot.phase == BattlePhase::GameOver;
        }
        pilot.Feed(pad, *mirror, mirror->GetFighter(2));
        // TakePresses also empties the presses, so a tap goes out in one message and is not
        // repeated in the next.
        peer->SendInput(
            {pad.GetAxis(Axis::Horizontal), pad.GetAxis(Axis::Vertical), pad.TakePresses()});
    };
    ASSERT_TRUE(Pump([&] { return Package::CurrentBattle() != nullptr; }, client));
    EXPECT_TRUE(Package::IsNetworkConnected());
    ASSERT_TRUE(Pump([&] { return over; }, client));

    Battle* battle = Package::CurrentBattle();
    ASSERT_TRUE(battle->IsOver());
    // The mirror has not simulated a single step, so equal snapshots and checksums show that the
    // reports alone carry the complete state.
    EXPECT_EQ(mirror->TakeSnapshot(), battle->TakeSnapshot());
    EXPECT_EQ(mirror->Checksum(), battle->Checksum());
    // The client's pad played player 2.
    EXPECT_GT(battle->Player2().MovesPerformed(), 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, FightEvent::Kind::GameBegin);
    EXPECT_EQ(events.back().kind, FightEvent::Kind::GameEnd);
    EXPECT_EQ(events.back().player, battle->Winner()->PlayerNumber());
    // As many hits must have arrived as the package announced: a smaller number means a lost
    // event, a larger one a repeated event.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const FightEvent& e) { return e.kind == FightEvent::Kind::Hit; }),
              packageHits);
    // Each move index must lead to a real move in the client's own copy of the characters.
    for (const auto& e : events) {
        if (e.kind == FightEvent::Kind::Hit || e.kind == FightEvent::Kind::Move) {
            EXPECT_NE(Battle::MoveAt(mirror->GetFighter(e.player), e.move), nullptr);
        }
    }

    // The devices part once the fight is over: nothing is lost.
    peer.reset();
    ASSERT_TRUE(Pump([&] { return trail.Has("show after battle"); }, [] {}));
    // That a screen does not appear can only be seen by waiting, so the package runs on a little
    // before the check.
    NetTest::PumpFor([] { Package::FixedStep(kStep); }, std::chrono::milliseconds(30));
    EXPECT_FALSE(trail.Has("show connection lost"));
}

TEST_F(NetworkFightTest, TheClientShowsTheHostsFightAndPlaysItsPlayerTwo) {
    FightHost host({.port = 0, .listenAddress = "127.0.0.1"});
    ASSERT_TRUE(host.Listen());
    // JoinGame takes the port from the configuration, so the host has to be listening and its port
    // entered here first.
    config->networkOptions.port = host.Port();
    ASSERT_TRUE(Package::JoinGame("127.0.0.1"));
    EXPECT_EQ(Package::Role(), NetworkRole::Client);
    InputState::Player(1).SetSource(std::make_shared<Autopilot>(AIDifficultyLevel::Hard, 3));

    // The test plays the host: its own battle, player 2 fed by the client's pad.
    auto copy = config->Copy();
    HostRecorder recorder;
    recorder.host = &host;
    InputState hostPad1, hostPad2;
    hostPad1.SetSource(std::make_shared<Autopilot>(AIDifficultyLevel::Hard, 4));
    // Player 2 on the host is fed by whatever pad the client sends.
    hostPad2.SetSource(host.Input());
    auto battle = MakeBattle(copy, &recorder, &hostPad1, &hostPad2);
    recorder.battle = battle.get();
    bool started = false;
    // One turn of the host. The battle begins when a client has joined, and each step is followed
    // by its report, so events recorded during a step leave with that step's snapshot. After the
    // end the network is still stepped, but no further reports are made.
    auto hostSide = [&] {
        host.Step(kStep);
        if (host.TakeJoined()) {
            battle->Begin();
            started = true;
        }
        if (!started || battle->IsOver())
            return;
        battle->FixedStep(kStep);
        host.SendState(battle->TakeSnapshot());
    };
    ASSERT_TRUE(Pump([&] { return started && Package::CurrentBattle() != nullptr; }, hostSide));
    // Both battles must be over: the client learns of the end from the last report, which can
    // arrive some turns after the host has finished.
    ASSERT_TRUE(
        Pump([&] { return battle->IsOver() && Package::CurrentBattle()->IsOver(); }, hostSide));

    EXPECT_EQ(Package::CurrentBattle()->TakeSnapshot(), battle->TakeSnapshot());
    EXPECT_FALSE(Package::IsGameRunning());
    EXPECT_GT(battle->Player2().MovesPerformed(), 0);
    const std::string winner = battle->Winner()->Character()->characterName;
    EXPECT_TRUE(trail.Has("gui begin"));
    EXPECT_TRUE(trail.Has("gui end " + winner));
    EXPECT_TRUE(trail.Has("event end " + winner));
    // The client simulates no hits itself, so its count must match what the host's two fighters
    // landed.
    EXPECT_EQ(packageHits, battle->Player1().HitsLanded() + battle->Player2().HitsLanded());
    ASSERT_TRUE(Pump([&] { return trail.Has("show after battle"); }, hostSide));
    EXPECT_FALSE(trail.Has("show connection lost"));
}

// With character selection the link shows that screen on each device, and the fight begins at
// its start: the host's runs and goes to the client, the client's shows the host's from its
// first report, whichever device starts first.
TEST_F(NetworkFightTest, WithCharacterSelectionTheHostsFightBeginsAtTheScreensStart) {
    // Set before hosting, so that the connection leads to the selection screen and not straight
    // into a fight.
    config->networkOptions.characterSelection = true;
    ASSERT_TRUE(Package::HostGame());
    auto peer =
        std::make_unique<FightClient>("127.0.0.1", NetworkOptions{.port = Package::NetworkPort()});
    std::vector<FightEvent> events;
    auto client = [&] {
        peer->Step(kStep);
        for (auto& state : peer->TakeStates())
            events.insert(events.end(), state.events.begin(), state.events.end());
    };
    ASSERT_TRUE(Pump([&] { return trail.Has("show character selection"); }, client));
    // Gives the package time to start a battle by mistake; with both sides connected it must still
    // wait for StartGame.
    NetTest::PumpFor(
        [&] {
            Package::FixedStep(kStep);
            client();
        },
        std::chrono::milliseconds(30));
    EXPECT_EQ(Package::CurrentBattle(), nullptr);
    EXPECT_TRUE(Package::IsNetworkConnected());

    ASSERT_TRUE(Package::StartGame());
    EXPECT_EQ(Package::Role(), NetworkRole::Host);
    ASSERT_TRUE(Pump([&] { return !events.empty(); }, client));
    EXPECT_EQ(events.front().kind, FightEvent::Kind::GameBegin);
    EXPECT_TRUE(Package::IsNetworkConnected());
}

TEST_F(NetworkFightTest, WithCharacterSelectionTheClientShowsTheHostsFightFromItsFirstReport) {
    config->networkOptions.characterSelection = true;
    FightHost host({.port = 0, .listenAddress = "127.0.0.1"});
    ASSERT_TRUE(host.Listen());
    config->networkOptions.port = host.Port();
    ASSERT_TRUE(Package::JoinGame("127.0.0.1"));
    auto copy = config->Copy();
    HostRecorder recorder;
    recorder.host = &host;
    InputState hostPad1, hostPad2;
    hostPad1.SetSource(std::make_shared<Autopilot>(AIDifficultyLevel::Hard, 4));
    // The second pad has no source here, so player 2 stands idle and the fight is decided by
    // player 1 or the clock.
    auto battle = MakeBattle(copy, &recorder, &hostPad1, &hostPad2);
    recorder.battle = battle.get();
    // The host's fight begins before the client's screen has started anything.
    bool started = false;
    // Counts the reports, so that the test can be sure the host is several steps into its fight
    // before the client starts.
    int sent = 0;
    auto hostSide = [&] {
        host.Step(kStep);
        if (host.TakeJoined()) {
            battle->Begin();
            started = true;
        }
        if (!started || battle->IsOver())
            return;
        battle->FixedStep(kStep);
        host.SendState(battle->TakeSnapshot());
        ++sent;
    };
    ASSERT_TRUE(Pump([&] { return trail.Has("show character selection") && sent > 5; }, hostSide));
    EXPECT_EQ(Package::CurrentBattle(), nullptr);
    EXPECT_FALSE(trail.Has("gui begin"));

    ASSERT_TRUE(Package::StartGame());
    EXPECT_EQ(Package::Role(), NetworkRole::Client);
    // The host's fight began long before, yet the client still has to announce a beginning, so
    // what arrived during the selection must not be lost.
    ASSERT_TRUE(Pump([&] { return trail.Has("gui begin"); }, hostSide));
    ASSERT_TRUE(
        Pump([&] { return battle->IsOver() && Package::CurrentBattle()->IsOver(); }, hostSide));
    EXPECT_EQ(Package::CurrentBattle()->TakeSnapshot(), battle->TakeSnapshot());
    EXPECT_TRUE(trail.Has("gui end " + battle->Winner()->Character()->characterName));
}

TEST_F(NetworkFightTest, AClientLostBeforeTheEndShowsTheConnectionLostScreen) {
    ASSERT_TRUE(Package::HostGame());
    auto peer =
        std::make_unique<FightClient>("127.0.0.1", NetworkOptions{.port = Package::NetworkPort()});
    ASSERT_TRUE(
        Pump([&] { return Package::CurrentBattle() != nullptr; }, [&] { peer->Step(kStep); }));
    // Destroying the client closes its connection in the middle of the fight.
    peer.reset();
    ASSERT_TRUE(Pump([&] { return trail.Has("show connection lost"); }, [] {}));
    // Losing the client ends the session as a whole: no battle is left, the role is none and the
    // port is given up.
    EXPECT_EQ(Package::CurrentBattle(), nullptr);
    EXPECT_EQ(Package::Role(), NetworkRole::None);
    EXPECT_EQ(Package::NetworkPort(), 0);
}

TEST_F(NetworkFightTest, AHostLostBeforeTheEndShowsTheConnectionLostScreen) {
    auto host =
        std::make_unique<FightHost>(NetworkOptions{.port = 0, .listenAddress = "127.0.0.1"});
    ASSERT_TRUE(host->Listen());
    config->networkOptions.port = host->Port();
    ASSERT_TRUE(Package::JoinGame("127.0.0.1"));
    // This host sends no reports at all, so the client's battle must come from the connection
    // itself.
    ASSERT_TRUE(
        Pump([&] { return Package::CurrentBattle() != nullptr; }, [&] { host->Step(kStep); }));
    host.reset();
    ASSERT_TRUE(Pump([&] { return trail.Has("show connection lost"); }, [] {}));
    EXPECT_EQ(Package::CurrentBattle(), nullptr);
    EXPECT_FALSE(trail.Has("show after battle"));
}

TEST_F(NetworkFightTest, NoOneInTimeIsALostConnection) {
    config->networkOptions.connectTimeout = 3;
    // The host waits 3 seconds of game time for its client.
    ASSERT_TRUE(Package::HostGame());
    // Three seconds are 150 steps, so 149 must still be waiting and two more must pass the limit.
    // The steps count game time, which makes the test independent of the machine's speed.
    for (int i = 0; i < 149; ++i)
        Package::FixedStep(kStep);
    EXPECT_FALSE(trail.Has("show connection lost"));
    for (int i = 0; i < 2; ++i)
        Package::FixedStep(kStep);
    EXPECT_TRUE(trail.Has("show connection lost"));

    // The client tries for 3 seconds to reach a host that never listens.
    trail.lines.clear();
    // Listening briefly and shutting down again yields a port that was free a moment ago and on
    // which nobody now answers.
    Engine::Net::NetworkServer probe;
    ASSERT_TRUE(probe.Listen(0, "127.0.0.1"));
    config->networkOptions.port = probe.Port();
    probe.Shutdown();
    ASSERT_TRUE(Package::JoinGame("127.0.0.1"));
    for (int i = 0; i < 149; ++i)
        Package::FixedStep(kStep);
    EXPECT_FALSE(trail.Has("show connection lost"));
    for (int i = 0; i < 2; ++i)
        Package::FixedStep(kStep);
    EXPECT_TRUE(trail.Has("show connection lost"));
}

TEST_F(NetworkFightTest, TheClientTriesAgainUntilTheHostListens) {
    Engine::Net::NetworkServer probe;
    ASSERT_TRUE(probe.Listen(0, "127.0.0.1"));
    const std::uint16_t port = probe.Port();
    probe.Shutdown();
    config->networkOptions.port = port;
    ASSERT_TRUE(Package::JoinGame("127.0.0.1"));
    // Long enough for attempts to fail while nobody listens; they must not start a battle or end
    // the search.
    NetTest::PumpFor([] { Package::FixedStep(kStep); }, std::chrono::milliseconds(40));
    EXPECT_EQ(Package::CurrentBattle(), nullptr);

    FightHost host({.port = port, .listenAddress = "127.0.0.1"});
    ASSERT_TRUE(host.Listen());
    // TakeJoined reports a join once, so it is remembered here until the package too sees itself
    // connected.
    bool joined = false;
    ASSERT_TRUE(Pump([&] { return joined && Package::IsNetworkConnected(); },
                     [&] {
                         host.Step(kStep);
                         joined = joined || host.TakeJoined();
                     }));
    EXPECT_FALSE(trail.Has("show connection lost"));
}

TEST_F(NetworkFightTest, TheHostTakesOneClient) {
    FightHost host({.port = 0, .listenAddress = "127.0.0.1"});
    ASSERT_TRUE(host.Listen());
    FightClient first("127.0.0.1", {.port = host.Port()});
    int joins = 0;
    auto step = [&] {
        host.Step(kStep);
        // A second client let in by mistake would raise this count to 2.
        joins += host.TakeJoined() ? 1 : 0;
    };
    ASSERT_TRUE(NetTest::PumpUntil([&] { return joins == 1 && first.IsConnected(); },
                                   [&] {
                                       step();
                                       first.Step(kStep);
                                   }));
    // With such a long timeout the second client cannot give up by itself within the test, so Lost
    // can only mean that it was turned away.
    FightClient second("127.0.0.1", {.port = host.Port(), .connectTimeout = 1e9f});
    ASSERT_TRUE(NetTest::PumpUntil([&] { return second.Lost(); },
                                   [&] {
                                       step();
                                       first.Step(kStep);
                                       second.Step(kStep);
                                   }));
    EXPECT_EQ(joins, 1);
    EXPECT_TRUE(host.HasClient());
    EXPECT_TRUE(first.IsConnected());
}

// The wire forms: what goes out comes back, and anything else is refused.
FightState SampleState() {
    // Eleven events of eleven different kinds, including the special values for infinite time and
    // the intro move, plus a snapshot with fields changed from their defaults. The step count,
    // 123456789012, does not fit in 32 bits, so a field cut to that size would show.
    FightState state;
    using K = FightEvent::Kind;
    state.events = {
        {.kind = K::GameBegin},
        {.kind = K::RoundBegin, .number = 2},
        {.kind = K::LifePoints, .player = 2, .value = 812.5f},
        {.kind = K::Timer, .value = kInfiniteTime},
        {.kind = K::Alert, .player = 1, .text = "First Hit!"},
        {.kind = K::Hit, .player = 1, .box = {BodyPart::Head, 1.5f, 1.6f, 0.3f}, .move = 3},
        {.kind = K::Block, .player = 2, .move = kIntroMove},
        {.kind = K::Move, .player = 1, .move = 0},
        {.kind = K::TimeOver},
        {.kind = K::RoundEnd, .player = 1, .other = 2},
        {.kind = K::GameEnd, .player = 2, .other = 1},
    };
    BattleSnapshot& s = state.snapshot;
    s.phase = BattlePhase::RoundOver;
    s.round = 2;
    s.timeLeft = 41.25f;
    s.phaseTimer = 0.5f;
    s.firstHit = true;
    s.winner = 2;
    s.steps = 123456789012;
    s.elapsed = 2469.1;
    s.fighters[0].state = FighterState::HitStun;
    s.fighters[0].x = -3.5f;
    s.fighters[0].facing = 1;
    s.fighters[0].currentMove = 4;
    s.fighters[1].state = FighterState::Victory;
    s.fighters[1].facing = -1;
    s.fighters[1].lastMove = kIntroMove;
    s.fighters[1].holdingBack = true;
    s.fighters[1].hitsLanded = 17;
    return state;
}

TEST(FightWireTest, StatesAndPadsComeBackAsTheyWent) {
    const FightState state = SampleState();
    auto back = FightState::Decode(state.Encode());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->events, state.events);
    EXPECT_EQ(back->snapshot, state.snapshot);

    const PadInput pad{-1.0f, 0.5f, 0b1010};
    auto padBack = PadInput::Decode(pad.Encode());
    ASSERT_TRUE(padBack.has_value());
    EXPECT_EQ(padBack->horizontal, -1.0f);
    EXPECT_EQ(padBack->vertical, 0.5f);
    EXPECT_EQ(padBack->presses, 0b1010u);
    // Each decoder must also refuse the other kind of message, although its bytes are well formed.
    EXPECT_FALSE(PadInput::Decode(state.Encode()));
    EXPECT_FALSE(FightState::Decode(pad.Encode()));
}

TEST(FightWireTest, EveryCutShortOrLengthenedStateIsRefused) {
    const auto bytes = SampleState().Encode();
    // Tries each shorter length, starting with no bytes at all. One byte too many is refused as
    // well, so a message has to be used up exactly.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(FightState::Decode(std::span(bytes).first(n))) << n;
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(FightState::Decode(longer));
    const auto pad = PadInput{}.Encode();
    for (std::size_t n = 0; n < pad.size(); ++n)
        EXPECT_FALSE(PadInput::Decode(std::span(pad).first(n))) << n;
}

TEST(FightWireTest, ValuesOutOfTheirRangeAreRefused) {
    // The bytes of a state with no events: marker, version, count, then the snapshot.
    FightState empty;
    const auto base = empty.Encode();
    // The unchanged bytes must decode, otherwise the refusals below would say nothing about the
    // single byte that was changed.
    ASSERT_TRUE(FightState::Decode(base));
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    } cases[] = {
        {"marker", 0, 'X'},        {"version", 1, 9}, {"phase", 4, 5},
        {"first hit flag", 17, 2}, {"winner", 18, 3},
    };
    for (const auto& c : cases) {
        auto bytes = base;
        bytes[c.at] = c.value;
        EXPECT_FALSE(FightState::Decode(bytes)) << c.what;
    }
    // A not-a-number time left.
    auto nan = base;
    // These four bytes, lowest first, are 0x7FC00000, a float that is not a number. They replace
    // the time left at 9 to 12.
    nan[9] = 0x00;
    nan[10] = 0x00;
    nan[11] = 0xC0;
    nan[12] = 0x7F;
    EXPECT_FALSE(FightState::Decode(nan));

    FightState badEvent;
    badEvent.events.push_back({.kind = FightEvent::Kind::Alert, .text = "x"});
    auto bytes = badEvent.Encode();
    bytes[4] = 11;  // no such kind
    EXPECT_FALSE(FightState::Decode(bytes));
    // Encoded afresh, so that the wrong player is the sole fault in these bytes. The event starts
    // at 4 with its kind, followed by the player.
    bytes = badEvent.Encode();
    bytes[5] = 3;  // no such player
    EXPECT_FALSE(FightState::Decode(bytes));

    auto pad = PadInput{}.Encode();
    // The presses follow two leading bytes and two floats of four bytes, so they are at 10. Bits 0
    // to 3 stand for the four buttons, and 0x10 sets bit 4.
    pad[10] = 0x10;  // a fifth button
    EXPECT_FALSE(PadInput::Decode(pad));
    pad = PadInput{std::numeric_limits<float>::infinity(), 0, 0}.Encode();
    EXPECT_FALSE(PadInput::Decode(pad));
}

// Two messages arrive before one step. The axes are those of the later message, -0.5 and 1, while
// the presses add up: 0001 and 0100 give 0101, so the earlier tap is not lost.
TEST(FightWireTest, APadMessageFeedsEveryTapSinceTheLastStep) {
    NetworkInputSource source;
    source.Receive({1.0f, 0, 0b0001});
    source.Receive({-0.5f, 1.0f, 0b0100});
    InputState pad;
    auto config = MakeDefaultConfig();
    auto battle = MakeBattle(config, nullptr, nullptr, nullptr);
    source.Feed(pad, *battle, battle->Player2());
    EXPECT_EQ(pad.GetAxis(Axis::Horizontal), -0.5f);
    EXPECT_EQ(pad.GetAxis(Axis::Vertical), 1.0f);
    EXPECT_EQ(pad.TakePresses(), 0b0101u);
    // A step without a new message keeps the direction, because a held stick sends no change, but
    // must not repeat the presses.
    source.Feed(pad, *battle, battle->Player2());
    EXPECT_EQ(pad.TakePresses(), 0u);
    EXPECT_EQ(pad.GetAxis(Axis::Horizontal), -0.5f);
}

}  // namespace
