/*
 * Pairs a GameHost and a GameClient over real loopback sockets in one process and checks
 * discovery, connection, the exchange of picks and the ways a pairing ends. The client hears the
 * host's announcement and connects, then sends its fighter as an integer, and the host sends its
 * fighter and stage as text. Sockets move only while frames run, so tests pump until an event
 * counter reaches the expected value and read the state afterwards. Bare network clients and a
 * bare server stand in for one side where a test needs exact messages. Counters add up over a
 * whole test, and loops that pair again reset those they wait on.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/system/StringExtensions.h"
#include "game/content/StageManager.h"
#include "game/content/StageSet.h"
#include "game/core/GameManager.h"
#include "game/fight/CustomMainMenuScreen.h"
#include "game/online/CustomNetworkDiscovery.h"
#include "game/online/GameClient.h"
#include "game/online/GameHost.h"
#include "game/online/LanSettings.h"
#include "game/pick/CharacterPickScreen.h"
#include "platform/net/NetTestSupport.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkServer.h"
#include "support/GameFixture.h"

namespace {

using Engine::Net::IntegerMessage;
using Engine::Net::NetworkMessage;
using Engine::Net::Notice;
using Engine::Net::StringMessage;

// Both directions use this one type with different payloads: an integer from the client, a
// "fighter;stage" text from the host.
constexpr Engine::Net::MessageType kGameData = 100;

// A discovery that can be told it heard a broadcast from any address.
class ScriptedDiscovery : public CustomNetworkDiscovery {
public:
    // Goes straight to the handler for a heard broadcast, so no datagram is sent and the sender's
    // address can be any text.
    void Hear(const std::string& address, const std::string& data = "") {
        BroadcastHeard(address, data);
    }
};

struct Counter {
    int count = 0;
    void Raise() { ++count; }
};

// Loopback settings with ports of the test's own (taken free by the system).
void UseLoopback() {
    // These settings are shared by the whole process. With port 0 the real numbers are known only
    // once the sockets are bound, which is why StartBoth reads them back.
    LanSettings& lan = LanSettings::Current();
    lan.broadcastAddress = "127.0.0.1";
    lan.discoveryListenAddress = "127.0.0.1";
    lan.discoveryPort = 0;
    lan.serverListenAddress = "127.0.0.1";
    lan.serverPort = 0;
}

class LanPairingTest : public GameFixture {
protected:
    // Both sides are components found through the game manager, so the fixture only borrows them.
    // A fatal failure in here makes the test framework skip the test body, which can therefore use
    // both pointers unchecked.
    void SetUp() override {
        GameFixture::SetUp();
        UseLoopback();
        GameManager* gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        host = gm->Get<GameHost>();
        client = gm->Get<GameClient>();
        ASSERT_NE(host, nullptr);
        ASSERT_NE(client, nullptr);
        host->OnClientConnected.Add([this] { ++hostConnected; });
        host->OnClientDisconnected.Add([this] { ++hostLost; });
        host->OnClientReady.Add([this] { ++clientReady; });
        client->OnHostConnect.Add([this] { ++clientConnected; });
        client->OnHostDisconnect.Add([this] { ++clientLost; });
        client->OnHostReady.Add([this] { ++hostReady; });
    }

    // The client listens first, so the host knows where to announce itself.
    void StartBoth() {
        client->Initialize();
        ASSERT_NE(client->Discovery()->LocalPort(), 0);
        // The announcements have to go to the port the system gave the client, and this must be
        // known before the host starts announcing.
        host->Discovery()->settings.port = client->Discovery()->LocalPort();
        host->Initialize();
        ASSERT_TRUE(host->IsListening());
        // The host's port is also chosen by the system. It is handed over before any frame runs,
        // so the client has it by the time it hears the host.
        client->serverPort = host->ListeningPort();
    }

    // The bare peers belong to no game object, so running frames does not reach them. Without this
    // they would neither finish connecting nor deliver messages.
    void PollExtras() {
        for (auto& peer : rawClients)
            peer->Poll();
        if (rawServer)
            rawServer->Poll();
    }
    // Frames of the game (and the test's own peers) until the condition holds.
    bool Pump(const std::function<bool()>& done) {
        // Callers assert the result before they read state that the awaited event changes.
        return NetTest::PumpUntil(done, [this] {
            Frames(1);
            PollExtras();
        });
    }
    // For checks that something does not happen: there is no condition to wait for, so time is
    // given for a stray message to arrive.
    void PumpFor(std::chrono::milliseconds span) {
        NetTest::PumpFor(
            [this] {
                Frames(1);
                PollExtras();
            },
            span);
    }

    // A bare client connected to the host, recording what the host sends.
    Engine::Net::NetworkClient& ConnectRawClient(std::vector<NetworkMessage>& log) {
        // The handlers keep a reference to the caller's log, so the log must outlive all polling
        // of this peer. Tests that pair in a loop clear rawClients before their log goes out of
        // scope.
        auto peer = std::make_unique<Engine::Net::NetworkClient>();
        for (auto type : {Notice::Connect, Notice::Disconnect, kGameData})
            peer->RegisterHandler(type, [&log](const NetworkMessage& m) { log.push_back(m); });
        // Connecting comes after the handlers are registered, so the connect notice is logged too.
        // The connection is not up yet on return; callers pump until it is.
        peer->Connect("127.0.0.1", host->ListeningPort());
        rawClients.push_back(std::move(peer));
        // The reference stays valid when the vector grows, because the vector moves only the
        // owning pointers. It ends with rawClients.clear().
        return *rawClients.back();
    }

    GameHost* host = nullptr;
    GameClient* client = nullptr;
    int hostConnected = 0, hostLost = 0, clientReady = 0;
    int clientConnected = 0, clientLost = 0, hostReady = 0;
    std::vector<std::unique_ptr<Engine::Net::NetworkClient>> rawClients;
    // Null unless LanClientTest creates it, hence the check in PollExtras.
    std::unique_ptr<Engine::Net::NetworkServer> rawServer;
};

// Keeps only the game messages that decode as text. Connect and disconnect notices share the log
// and are passed over.
std::vector<std::string> Texts(const std::vector<NetworkMessage>& log) {
    std::vector<std::string> out;
    for (const auto& m : log)
        if (m.type == kGameData)
            if (auto s = m.ReadMessage<StringMessage>())
                out.push_back(s->value);
    return out;
}

// An IPv4 sender can appear in IPv6-mapped form; the prefix is dropped in either letter case, and
// plain or empty input comes back unchanged.
TEST(CustomNetworkDiscoveryTest, CleansIpv4MappedAddresses) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"::ffff:192.168.1.7", "192.168.1.7"},
        {"::FFFF:10.0.0.2", "10.0.0.2"},
        {"::ffff:127.0.0.1", "127.0.0.1"},
        {"192.168.1.7", "192.168.1.7"},
        {"127.0.0.1", "127.0.0.1"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomNetworkDiscovery::CleanAddress(c.in), c.out) << c.in;
}

TEST(CustomNetworkDiscoveryTest, KeepsIpv6AddressesWholeAndDropsPorts) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"fe80::1", "fe80::1"},
        {"::1", "::1"},
        {"2001:db8::7:1", "2001:db8::7:1"},
        {"fe80::1%eth0", "fe80::1%eth0"},
        {"192.168.1.7:4567", "192.168.1.7"},
        {"[fe80::1]:4567", "fe80::1"},
        {"[::ffff:10.0.0.2]:4567", "10.0.0.2"},
        {"::ffff:0:1", "::ffff:0:1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomNetworkDiscovery::CleanAddress(c.in), c.out) << c.in;
}

TEST_F(LanPairingTest, TheTemplateGivesEachSideItsOwnDiscovery) {
    ASSERT_NE(host->Discovery(), nullptr);
    ASSERT_NE(client->Discovery(), nullptr);
    EXPECT_NE(host->Discovery(), client->Discovery());
    // The constant is independent of the loopback settings, under which the host listens on a port
    // chosen by the system.
    EXPECT_EQ(GameHost::kServerPort, 4567);
}

TEST_F(LanPairingTest, HostAndClientPairAndExchangeTheirPicks) {
    StartBoth();
    EXPECT_TRUE(host->Discovery()->IsServer());
    EXPECT_TRUE(client->Discovery()->IsClient());
    // The two ends learn of the connection separately, so both counters are awaited.
    ASSERT_TRUE(Pump([&] { return hostConnected == 1 && clientConnected == 1; }));
    EXPECT_EQ(client->RemoteIPAddress(), "127.0.0.1");
    // The fight launch joins that host.
    ASSERT_TRUE(CustomMainMenuScreen::networkHostAddress);
    // Checked to be set above before it is called here.
    EXPECT_EQ(CustomMainMenuScreen::networkHostAddress(), "127.0.0.1");
    // The host is found: it stops announcing itself.
    EXPECT_FALSE(host->Discovery()->IsRunning());

    // The client's message carries only its fighter, since the stage is the host's to choose.
    client->SetLocalCharacterId(7);
    client->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return clientReady == 1; }));
    EXPECT_EQ(host->RemoteCharacterId(), 7);
    // The pick's hand-over: on the host the client's fighter is player 2.
    EXPECT_EQ(CharacterPickScreen::player2CharacterID, 7);

    // Travels as "12;3", which the client splits into fighter 12 and stage 3.
    host->SetLocalCharacterId(12);
    host->SetStageId(3);
    host->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return hostReady == 1; }));
    EXPECT_EQ(client->RemoteCharacterId(), 12);
    EXPECT_EQ(client->StageId(), 3);
    // On the client the host's fighter is player 1, its own player 2.
    EXPECT_EQ(CharacterPickScreen::player1CharacterID, 12);
    // These ids are static, so both sides share them in this one process; they agree here because
    // the client's own pick is the 7 the host received.
    EXPECT_EQ(CharacterPickScreen::player2CharacterID, 7);
    EXPECT_EQ(hostLost + clientLost, 0);
}

TEST_F(LanPairingTest, TheHostsReadyMessageIsFighterSemicolonStage) {
    // The host sends its own pick as it stands: even -1 goes out unchanged.
    struct Case {
        int fighter;
        int stage;
        const char* text;
    } cases[] = {{12, 3, "12;3"}, {-1, 3, "-1;3"}, {0, 0, "0;0"}, {1234567, 42, "1234567;42"}};
    for (const auto& c : cases) {
        std::vector<NetworkMessage> log;
        host->Initialize();
        auto& peer = ConnectRawClient(log);
        ASSERT_TRUE(Pump([&] { return peer.IsConnected() && hostConnected > 0; }));
        host->SetLocalCharacterId(c.fighter);
        host->SetStageId(c.stage);
        host->SendReadyMessage();
        // Waits for a text and not merely for a filled log, because the connect notice is logged
        // before it.
        ASSERT_TRUE(Pump([&] { return !Texts(log).empty(); }));
        EXPECT_EQ(Texts(log), std::vector<std::string>{c.text});
        // Ends the pairing so that the next case gets a free slot and a first ready message.
        host->Deinitialize();
        rawClients.clear();
        // Left above 0, this would let the next round's wait pass before its own client had
        // connected.
        hostConnected = 0;
    }
}

TEST_F(LanPairingTest, WithoutAChosenStageTheHostDrawsOneOfTheCatalogue) {
    const int stages = GameManager::Instance()->Get<StageManager>()->stageSet->Count();
    // With a single stage the draws could not differ and the last check could not hold.
    ASSERT_GT(stages, 1);
    std::set<int> drawn;
    // If two stages are drawn evenly, 40 equal draws come up about once in 2^39 runs, so the check
    // for different values practically never fails by chance.
    for (int round = 0; round < 40; ++round) {
        std::vector<NetworkMessage> log;
        host->Initialize();
        auto& peer = ConnectRawClient(log);
        ASSERT_TRUE(Pump([&] { return peer.IsConnected() && hostConnected > 0; }));
        host->SetLocalCharacterId(5);
        // Captured anew in each round, so a stage logged by an earlier round cannot satisfy the
        // check below.
        Engine::LogCapture logged;
        host->SendReadyMessage();
        ASSERT_TRUE(Pump([&] { return !Texts(log).empty(); }));
        const auto values = Extensions::System::ToIntArray(Texts(log)[0], ";");
        ASSERT_EQ(values.size(), 2u);
        EXPECT_EQ(values[0], 5);
        EXPECT_GE(values[1], 0);
        EXPECT_LT(values[1], stages);
        // The host has to keep the very stage it announced, or the two devices would fight on
        // different ones.
        EXPECT_EQ(host->StageId(), values[1]);
        EXPECT_TRUE(logged.Contains("Stage ID: " + std::to_string(values[1])));
        drawn.insert(values[1]);
        host->Deinitialize();
        rawClients.clear();
        hostConnected = 0;
    }
    // This also shows that a stage drawn in one round is not kept as the chosen stage of the next.
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(LanPairingTest, AnEmptyStageCatalogueGivesStageZero) {
    // Replaces the catalogue with an empty set, which leaves nothing to draw from; the message
    // must still hold two numbers.
    GameManager::Instance()->Get<StageManager>()->stageSet = std::make_shared<StageSet>();
    std::vector<NetworkMessage> log;
    host->Initialize();
    auto& peer = ConnectRawClient(log);
    ASSERT_TRUE(Pump([&] { return peer.IsConnected() && hostConnected > 0; }));
    host->SetLocalCharacterId(5);
    host->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return !Texts(log).empty(); }));
    EXPECT_EQ(Texts(log), std::vector<std::string>{"5;0"});
}

TEST_F(LanPairingTest, AClientFighterThisCatalogueLacksEndsThePairing) {
    // One id below the range, the first one above it (49 is still accepted in
    // HostMessagesAreReadAsTwoIntegers) and one far above.
    for (int unknown : {-1, 50, 1000}) {
        std::vector<NetworkMessage> log;
        host->Initialize();
        auto& peer = ConnectRawClient(log);
        ASSERT_TRUE(Pump([&] { return peer.IsConnected() && hostConnected > 0; }));
        Engine::LogCapture logged;
        peer.Send(kGameData, IntegerMessage{unknown});
        // The host ends this connection itself, and that still counts as a lost client, unlike a
        // call to Deinitialize.
        ASSERT_TRUE(Pump([&] { return hostLost == 1; })) << unknown;
        EXPECT_EQ(clientReady, 0);
        // The refused id must not be stored: the value stays at the -1 it has after a start.
        EXPECT_EQ(host->RemoteCharacterId(), -1);
        EXPECT_TRUE(logged.Contains(Engine::LogLevel::Warning, std::to_string(unknown)));
        // The other device sees the pairing end as well.
        ASSERT_TRUE(Pump([&] { return !peer.IsConnected(); }));
        host->Deinitialize();
        rawClients.clear();
        hostConnected = hostLost = 0;
    }
}

// A peer that starts a message and never ends it cannot keep the only pairing slot.
TEST_F(LanPairingTest, HalfAFrameIsCutOffAfterAFewSeconds) {
    host->Initialize();
    // A plain socket is used because the network client's Send takes whole messages and could not
    // stop halfway through one.
    const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(peer, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(host->ListeningPort());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(peer, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    // A TCP connect can complete before the host has accepted the connection, so the host's own
    // event is awaited before anything is sent.
    ASSERT_TRUE(Pump([&] { return hostConnected == 1; }));
    const std::uint8_t half[] = {0xF7, 1, 0};
    ASSERT_EQ(::send(peer, half, sizeof half, 0), static_cast<ssize_t>(sizeof half));
    Engine::LogCapture logged;
    // Measured in real time, since the cut-off is a matter of seconds on the clock and not of
    // frames.
    const double start = Engine::Time::realtimeAsDouble();
    ASSERT_TRUE(Pump([&] { return hostLost == 1; }));
    const double held = Engine::Time::realtimeAsDouble() - start;
    // The lower bound gives a slow sender time to finish its message; the upper one limits how
    // long a stalled peer can hold the slot.
    EXPECT_GE(held, 4.0);
    EXPECT_LE(held, 7.0);
    EXPECT_TRUE(logged.Contains(Engine::LogLevel::Warning, "incomplete message"));
    std::uint8_t byte = 0;
    // A result of 0 from recv means that the other end closed the stream in order; an error would
    // give -1.
    EXPECT_EQ(::recv(peer, &byte, 1, 0), 0);  // closed from the host's side
    ::close(peer);
}

// The text "4" would make a valid fighter number, but the payload has the wrong type and must not
// be converted.
TEST_F(LanPairingTest, AMalformedClientMessageClosesItsConnectionWithAWarning) {
    std::vector<NetworkMessage> log;
    host->Initialize();
    auto& peer = ConnectRawClient(log);
    ASSERT_TRUE(Pump([&] { return peer.IsConnected() && hostConnected == 1; }));
    Engine::LogCapture logged;
    peer.Send(kGameData, StringMessage{"4"});  // a text where the fighter's integer belongs
    ASSERT_TRUE(Pump([&] { return hostLost == 1; }));
    EXPECT_EQ(clientReady, 0);
    EXPECT_TRUE(logged.Contains(Engine::LogLevel::Warning, "malformed"));
    ASSERT_TRUE(Pump([&] { return !peer.IsConnected(); }));
}

TEST_F(LanPairingTest, TheHostsRemoteFighterReadsMinusOneAfterEachStart) {
    StartBoth();
    ASSERT_TRUE(Pump([&] { return hostConnected == 1 && clientConnected == 1; }));
    client->SetLocalCharacterId(4);
    client->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return clientReady == 1; }));
    ASSERT_EQ(host->RemoteCharacterId(), 4);
    // Restarting has to drop the 4 from the last pairing. The client differs: its last good values
    // outlive a new start, as HostMessagesThatAreNotTwoWholeNumbersEndThePairing shows.
    host->Deinitialize();
    host->Initialize();
    EXPECT_EQ(host->RemoteCharacterId(), -1);
}

// The two picks may come in either order, so sending the host's own must not clear the client's
// fighter received before it.
TEST_F(LanPairingTest, AClientMessageBeforeTheHostsOwnPickIsKept) {
    std::vector<NetworkMessage> log;
    host->Initialize();
    auto& peer = ConnectRawClient(log);
    ASSERT_TRUE(Pump([&] { return peer.IsConnected() && hostConnected == 1; }));
    peer.Send(kGameData, IntegerMessage{9});
    ASSERT_TRUE(Pump([&] { return clientReady == 1; }));
    EXPECT_EQ(host->RemoteCharacterId(), 9);
    host->SetLocalCharacterId(2);
    host->SetStageId(1);
    host->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return !Texts(log).empty(); }));
    EXPECT_EQ(Texts(log), std::vector<std::string>{"2;1"});
    EXPECT_EQ(host->RemoteCharacterId(), 9);
}

TEST_F(LanPairingTest, DeinitializeIsSafeBeforeStartAndTwice) {
    host->Deinitialize();
    client->Deinitialize();
    StartBoth();
    ASSERT_TRUE(Pump([&] { return hostConnected == 1 && clientConnected == 1; }));
    // The first pass ends a live pairing and the second finds everything already stopped; both
    // must leave the same state.
    for (int i = 0; i < 2; ++i) {
        host->Deinitialize();
        client->Deinitialize();
        EXPECT_FALSE(host->IsListening());
        EXPECT_FALSE(host->Discovery()->IsRunning());
        EXPECT_FALSE(client->Discovery()->IsRunning());
        EXPECT_FALSE(client->IsConnected());
    }
    // Lets any late disconnect notice arrive before the counters are read.
    PumpFor(std::chrono::milliseconds(30));
    // Shutting down is this device's own doing: no lost-connection events.
    EXPECT_EQ(hostLost + clientLost, 0);
}

TEST_F(LanPairingTest, ANewPairingStartsAfresh) {
    StartBoth();
    ASSERT_TRUE(Pump([&] { return hostConnected == 1 && clientConnected == 1; }));
    host->Deinitialize();
    client->Deinitialize();
    StartBoth();
    // The counters run on from the first pairing, so 2 means that each side has connected a second
    // time.
    ASSERT_TRUE(Pump([&] { return hostConnected == 2 && clientConnected == 2; }));
    client->SetLocalCharacterId(3);
    client->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return clientReady == 1; }));
    EXPECT_EQ(host->RemoteCharacterId(), 3);
}

TEST_F(LanPairingTest, AfterTheFirstClientNoOtherFindsOrJoinsTheHost) {
    StartBoth();
    ASSERT_TRUE(Pump([&] { return hostConnected == 1 && clientConnected == 1; }));
    EXPECT_FALSE(host->Discovery()->IsRunning());

    // A second device listening for hosts hears nothing any more.
    Engine::Net::NetworkDiscovery listener;
    // Copies the client's discovery settings but takes a port of its own, as the client's may
    // still be in use.
    listener.settings = client->Discovery()->settings;
    listener.settings.port = 0;
    int heard = 0;
    listener.OnBroadcastHeard.Add([&](const std::string&, const std::string&) { ++heard; });
    ASSERT_TRUE(listener.StartAsClient());
    // Points the host's discovery at the new listener, so an announcement still being sent would
    // be heard there.
    host->Discovery()->settings.port = listener.LocalPort();
    NetTest::PumpFor(
        [&] {
            // Game time advances a quarter second per step, far faster than the 50 ms of real
            // time, so a timed announcement would have come due.
            runtime->Tick(0.25f);
            listener.Poll(0);
        },
        std::chrono::milliseconds(50));
    EXPECT_EQ(heard, 0);

    // One that heard it earlier and connects anyway is turned away and changes nothing.
    std::vector<NetworkMessage> log;
    auto& late = ConnectRawClient(log);
    // Waits for the disconnect notice in the log, because IsConnected() is also false before the
    // connection is made and would prove nothing.
    ASSERT_TRUE(Pump([&] {
        return std::count_if(log.begin(), log.end(), [](const NetworkMessage& m) {
                   return m.type == Notice::Disconnect;
               }) > 0;
    }));
    // Sent on a connection that has already been refused; the 99 must not reach the host's
    // pairing.
    late.Send(kGameData, IntegerMessage{99});
    PumpFor(std::chrono::milliseconds(30));
    EXPECT_EQ(hostConnected, 1);
    EXPECT_EQ(clientReady, 0);
    // The paired client has sent no pick yet, so any value other than -1 would have come from the
    // late one.
    EXPECT_EQ(host->RemoteCharacterId(), -1);
    EXPECT_EQ(hostLost, 0);
    EXPECT_TRUE(client->IsConnected());
}

// The first message counts: a fighter changed afterwards is not sent again, and the attempt is
// answered with a warning.
TEST_F(LanPairingTest, EachSideSendsItsReadyMessageOncePerPairing) {
    StartBoth();
    ASSERT_TRUE(Pump([&] { return hostConnected == 1 && clientConnected == 1; }));
    client->SetLocalCharacterId(1);
    client->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return clientReady == 1; }));
    client->SetLocalCharacterId(2);
    // Starts before the client's second send, so it covers the repeated send of each side.
    Engine::LogCapture logged;
    client->SendReadyMessage();

    host->SetLocalCharacterId(5);
    host->SetStageId(0);
    host->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return hostReady == 1; }));
    host->SetLocalCharacterId(6);
    host->SendReadyMessage();
    PumpFor(std::chrono::milliseconds(30));

    EXPECT_EQ(clientReady, 1);
    EXPECT_EQ(hostReady, 1);
    EXPECT_EQ(host->RemoteCharacterId(), 1);
    EXPECT_EQ(client->RemoteCharacterId(), 5);
    // One warning for the client's repeat with fighter 2 and one for the host's with fighter 6.
    EXPECT_EQ(logged.Count(Engine::LogLevel::Warning), 2);
    // The stage is logged for the host's first message only, so the refused repeat stops before
    // that step.
    EXPECT_EQ(logged.Count("Stage ID:"), 1);
}

TEST_F(LanPairingTest, ALostClientOrHostIsReported) {
    StartBoth();
    ASSERT_TRUE(Pump([&] { return hostConnected == 1 && clientConnected == 1; }));
    // Each side is shut down once while the other stays up, and the one left behind reports the
    // loss.
    client->Deinitialize();
    ASSERT_TRUE(Pump([&] { return hostLost == 1; }));

    // The host is still running without its client and has to be stopped before both start again.
    host->Deinitialize();
    StartBoth();
    ASSERT_TRUE(Pump([&] { return hostConnected == 2 && clientConnected == 2; }));
    host->Deinitialize();
    ASSERT_TRUE(Pump([&] { return clientLost == 1; }));
}

// The client side against a bare server standing in for the host.
class LanClientTest : public LanPairingTest {
protected:
    // The inherited set-up runs first for the game and the loopback settings. The port must be
    // read after Listen, and the client gets it before it starts.
    void SetUp() override {
        LanPairingTest::SetUp();
        rawServer = std::make_unique<Engine::Net::NetworkServer>();
        ASSERT_TRUE(rawServer->Listen(0, "127.0.0.1"));
        // The server notes each connection and each game message, so tests can see what really
        // arrived at the other end.
        rawServer->RegisterHandler(
            Notice::Connect, [this](const NetworkMessage& m) { peers.push_back(m.connectionId); });
        rawServer->RegisterHandler(kGameData,
                                   [this](const NetworkMessage& m) { received.push_back(m); });

        auto* go = Engine::GameObject::Create("Joining");
        // The client under test sits on the same object as this discovery and follows the hosts it
        // is told about here.
        discovery = go->AddComponent<ScriptedDiscovery>();
        discovery->settings.listenAddress = "127.0.0.1";
        discovery->settings.port = 0;
        side = go->AddComponent<GameClient>();
        side->serverPort = rawServer->Port();
        side->OnHostConnect.Add([this] { ++connected; });
        side->OnHostDisconnect.Add([this] { ++lost; });
        side->OnHostReady.Add([this] { ++ready; });
        side->Initialize();
    }

    // Waits for both ends. It expects exactly one connection, so a test that calls it again must
    // first clear peers and set connected back to 0.
    void Connect(const std::string& address = "127.0.0.1") {
        discovery->Hear(address);
        ASSERT_TRUE(Pump([&] { return connected == 1 && !peers.empty(); }));
    }

    ScriptedDiscovery* discovery = nullptr;
    // The client under test, separate from the inherited client, which these tests leave
    // unstarted.
    GameClient* side = nullptr;
    std::vector<Engine::Net::ConnectionId> peers;
    std::vector<NetworkMessage> received;
    int connected = 0, lost = 0, ready = 0;
};

TEST_F(LanClientTest, AnIpv4MappedSenderIsJoinedAsItsDottedQuad) {
    Connect("::ffff:127.0.0.1");
    EXPECT_EQ(side->RemoteIPAddress(), "127.0.0.1");
}

TEST_F(LanClientTest, OnlyTheFirstHostHeardIsFollowed) {
    Connect("127.0.0.1");
    discovery->Hear("127.0.0.2");
    discovery->Hear("::ffff:127.0.0.3");
    // Time for a second connection to show up at the server, if the later addresses were followed.
    PumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(side->RemoteIPAddress(), "127.0.0.1");
    EXPECT_EQ(peers.size(), 1u);
    EXPECT_EQ(connected, 1);

    // A new pairing follows the next host it hears.
    side->Deinitialize();
    // Heard while stopped, so it must be ignored and the old address stays.
    discovery->Hear("127.0.0.2");
    EXPECT_EQ(side->RemoteIPAddress(), "127.0.0.1");
    side->Initialize();
    discovery->Hear("127.0.0.1");
    ASSERT_TRUE(Pump([&] { return connected == 2; }));
}

// A host message that is not two whole numbers is malformed: the values of an earlier one stay, and the
// connection closes with a warning.
TEST_F(LanClientTest, HostMessagesThatAreNotTwoWholeNumbersEndThePairing) {
    Connect();
    side->SetLocalCharacterId(4);
    // Values from an earlier message that a bad one must leave alone.
    rawServer->SendToAll(kGameData, StringMessage{"8;2"});
    ASSERT_TRUE(Pump([&] { return ready == 1; }));
    // Kept as encoded bytes so that texts and an integer fit in one list. "1;2;" is refused for
    // its trailing separator. 2147483648 is one more than the largest 32-bit signed integer, and
    // the 60000 digits overflow any integer type.
    const std::vector<std::vector<std::uint8_t>> bad =
        {
            StringMessage{"5"}.Encode(),
            StringMessage{"1;2;3"}.Encode(),
            StringMessage{""}.Encode(),
            StringMessage{"1;2;"}.Encode(),
            IntegerMessage{3}.Encode(),  // an integer where a text belongs
            // Not whole numbers in range: a lenient read takes them as fighter 0, stage 0.
            StringMessage{"abc;def"}.Encode(),
            StringMessage{"a;3"}.Encode(),
            StringMessage{"7;x"}.Encode(),
            StringMessage{"1.5;2"}.Encode(),
            StringMessage{"2147483648;1"}.Encode(),
            StringMessage{std::string(60000, '7') + ";1"}.Encode(),
        };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        // The first payload uses the connection that is already open. Each later one needs a new
        // pairing, because the payload before it ended the last.
        if (i > 0) {
            peers.clear();
            connected = lost = 0;
            side->Initialize();
            Connect();
        }
        Engine::LogCapture logged;
        rawServer->SendBytesToAll(kGameData, bad[i]);
        ASSERT_TRUE(Pump([&] { return lost == 1; }));
        // Still the 1 from the good message: ready is not reset between rounds, so a bad payload
        // taken as valid would raise it.
        EXPECT_EQ(ready, 1);
        EXPECT_FALSE(side->IsConnected());
        EXPECT_TRUE(logged.Contains(Engine::LogLevel::Warning, "malformed"));
        // The good pair is still there although the client has been started again in each later
        // round.
        EXPECT_EQ(side->RemoteCharacterId(), 8);
        EXPECT_EQ(side->StageId(), 2);
    }
}

TEST_F(LanClientTest, HostMessagesAreReadAsTwoIntegers) {
    struct Case {
        const char* text;
        int fighter;
        int stage;
    } cases[] = {{"12;3", 12, 3}, {" 4 ; 5 ", 4, 5}, {"49;0", 49, 0}, {"+7;1", 7, 1}};
    Connect();
    int expected = 0;
    for (const auto& c : cases) {
        rawServer->SendToAll(kGameData, StringMessage{c.text});
        // All texts go over one connection, and the client reports each valid one, so the awaited
        // count rises by one per case.
        ++expected;
        ASSERT_TRUE(Pump([&] { return ready == expected; })) << c.text;
        EXPECT_EQ(side->RemoteCharacterId(), c.fighter) << c.text;
        EXPECT_EQ(side->StageId(), c.stage) << c.text;
    }
}

TEST_F(LanClientTest, AHostFighterOrStageThisCatalogueLacksEndsThePairing) {
    struct Case {
        const char* text;
        const char* named;
    } cases[] = {{"-1;3", "-1"}, {"50;1", "50"}, {"3;6", "6"}, {"3;-1", "-1"}};
    for (const auto& c : cases) {
        peers.clear();
        connected = lost = ready = 0;
        side->Initialize();
        Connect();
        Engine::LogCapture logged;
        rawServer->SendToAll(kGameData, StringMessage{c.text});
        ASSERT_TRUE(Pump([&] { return lost == 1; })) << c.text;
        EXPECT_EQ(ready, 0) << c.text;
        EXPECT_FALSE(side->IsConnected());
        EXPECT_TRUE(logged.Contains(Engine::LogLevel::Warning, c.named)) << c.text;
        // No valid message has arrived in this test, so both values remain at their initial 0.
        EXPECT_EQ(side->RemoteCharacterId(), 0) << c.text;
        EXPECT_EQ(side->StageId(), 0) << c.text;
    }
}

TEST_F(LanClientTest, TheClientsReadyMessageIsItsFighterAsAnInteger) {
    Connect();
    // Not a fighter of the catalogue, yet it is sent as it is: the check belongs to the side that
    // receives the id.
    side->SetLocalCharacterId(-3);
    side->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return !received.empty(); }));
    auto value = received[0].ReadMessage<IntegerMessage>();
    // Fatal, because the optional is empty for a payload of another type and is dereferenced next.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->value, -3);
}

}  // namespace
