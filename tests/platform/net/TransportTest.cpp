/*
 * Runs a real server and client in one process over loopback TCP and checks what each side is told
 * and when. Every endpoint is driven from the test's own thread: handlers put there by Record copy
 * incoming messages into logs, and Pump polls all endpoints until the logs or the endpoints' state
 * show what a test waits for. Index 0 of a fresh log is the Connect notice, so game data starts at
 * index 1. Bare asio sockets play the peers that send bad bytes, vanish or refuse a connection.
 */
#include <gtest/gtest.h>

#include <asio.hpp>

#include <memory>

#include "platform/engine/Log.h"
#include "platform/net/MessageFrame.h"
#include "platform/net/NetTestSupport.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkServer.h"

namespace {

using namespace Engine::Net;
using namespace std::chrono_literals;
using Log = std::vector<NetworkMessage>;

constexpr MessageType kGameData = 100;

// A template lets server and client share this through their like-named RegisterHandler. The
// handler keeps a reference to the log, so the log has to live as long as the endpoint can still
// be polled. Messages are copied in, so they stay readable after the handler returns.
template <typename Endpoint>
void Record(Endpoint& endpoint, Log& log, std::initializer_list<MessageType> types) {
    for (MessageType type : types)
        endpoint.RegisterHandler(type, [&log](const NetworkMessage& m) { log.push_back(m); });
}

std::size_t Count(const Log& log, MessageType type) {
    std::size_t n = 0;
    for (const auto& m : log)
        if (m.type == type)
            ++n;
    return n;
}

// Messages that do not read as a string are skipped, so a log holding a Connect notice, "12;3",
// "Ready" and the integer -1 gives just the two texts.
std::vector<std::string> Strings(const Log& log) {
    std::vector<std::string> out;
    for (const auto& m : log)
        if (auto s = m.ReadMessage<StringMessage>())
            out.push_back(s->value);
    return out;
}

// Waits until the raw peer reads the end of the stream (or a reset).
bool PeerSeesClose(asio::ip::tcp::socket& peer, const std::function<void()>& poll) {
    // A blocking read would hold the only thread here, and the poll that makes the other side
    // close its socket would never run. Without blocking, a read that finds nothing returns an
    // error at once and the loop goes on.
    peer.non_blocking(true);
    bool closed = false;
    NetTest::PumpUntil(
        [&] {
            std::array<char, 256> buffer;
            asio::error_code ec;
            peer.read_some(asio::buffer(buffer), ec);
            // Leftover data is read and thrown away, and "would block" is not an end, so both keep
            // the loop going. A reset counts as a close because TCP may send one when a socket is
            // closed with unread bytes.
            closed = ec == asio::error::eof || ec == asio::error::connection_reset;
            return closed;
        },
        poll);
    return closed;
}

// The result of Encode is dereferenced without a check, so pass only a type and payload it
// accepts. Bad frames are made by patching the bytes afterwards.
std::vector<std::uint8_t> Frame(MessageType type, const std::vector<std::uint8_t>& payload) {
    return *MessageFrame::Encode(type, payload);
}

// Each test starts with a listening server and a client that is not yet connected; tests that need
// a link call ConnectClient first.
class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The number
        // has to be read back, and read again after every later Listen.
        ASSERT_TRUE(server_.Listen(0, "127.0.0.1"));
        port_ = server_.Port();
        ASSERT_NE(port_, 0);
        // Registered before anything connects, so the first Connect notice cannot be missed. The
        // handlers outlast a Shutdown, which the tests that restart an endpoint rely on.
        Record(server_, serverLog_, {Notice::Connect, Notice::Disconnect, kGameData});
        Record(client_, clientLog_, {Notice::Connect, Notice::Disconnect, kGameData});
    }

    void PollAll() {
        server_.Poll();
        client_.Poll();
        for (auto& extra : extras_)
            extra->Poll();
    }

    bool Pump(const std::function<bool()>& done) {
        return NetTest::PumpUntil(done, [this] { PollAll(); });
    }

    // Waits for exactly one Connect on each side, so a test that connects a second time must clear
    // both logs first. A failed ASSERT leaves only this helper, not the test that called it.
    void ConnectClient() {
        ASSERT_TRUE(client_.Connect("127.0.0.1", port_));
        ASSERT_TRUE(Pump([&] {
            return Count(clientLog_, Notice::Connect) == 1 &&
                   Count(serverLog_, Notice::Connect) == 1;
        }));
    }

    NetworkServer server_;
    NetworkClient client_;
    std::vector<std::unique_ptr<NetworkClient>> extras_;
    std::uint16_t port_ = 0;
    Log serverLog_;
    Log clientLog_;
};

TEST_F(TransportTest, ConnectNoticesReachBothSidesOnlyInPoll) {
    ASSERT_TRUE(client_.Connect("127.0.0.1", port_));
    // Connect only starts the attempt. Until a poll reports the result, a second Connect and a
    // send are both refused, and no handler has run.
    EXPECT_TRUE(client_.IsConnecting());
    EXPECT_FALSE(client_.Connect("127.0.0.1", port_));
    EXPECT_FALSE(client_.SendBytes(kGameData, IntegerMessage{1}.Encode()));
    EXPECT_TRUE(clientLog_.empty());

    ASSERT_TRUE(Pump([&] {
        return Count(clientLog_, Notice::Connect) == 1 && Count(serverLog_, Notice::Connect) == 1;
    }));
    EXPECT_TRUE(client_.IsConnected());
    EXPECT_FALSE(client_.IsConnecting());
    EXPECT_EQ(client_.Id(), clientLog_[0].connectionId);
    EXPECT_TRUE(clientLog_[0].payload.empty());
    // Asking again, as a client does on every broadcast it hears, keeps the connection.
    EXPECT_FALSE(client_.Connect("127.0.0.1", port_));

    // The server's number for the connection comes from its own log, not from client_.Id(). A
    // number it does not know, here id + 1, gives an empty address instead of an error.
    ConnectionId id = serverLog_[0].connectionId;
    EXPECT_EQ(server_.Connections(), std::vector<ConnectionId>{id});
    EXPECT_EQ(server_.RemoteAddress(id), "127.0.0.1");
    EXPECT_EQ(server_.RemoteAddress(id + 1), "");
}

TEST_F(TransportTest, IntegerAndStringMessagesBothWays) {
    ConnectClient();
    ConnectionId id = serverLog_[0].connectionId;

    EXPECT_TRUE(client_.Send(kGameData, IntegerMessage{12}));
    EXPECT_TRUE(client_.Send(kGameData, IntegerMessage{-5}));
    ASSERT_TRUE(Pump([&] { return Count(serverLog_, kGameData) == 2; }));
    EXPECT_EQ(serverLog_[1].ReadMessage<IntegerMessage>()->value, 12);
    EXPECT_EQ(serverLog_[2].ReadMessage<IntegerMessage>()->value, -5);
    EXPECT_EQ(serverLog_[1].connectionId, id);
    // Reading a payload as the wrong kind of message gives an empty result, so callers can test
    // for it.
    EXPECT_FALSE(serverLog_[1].ReadMessage<StringMessage>());

    EXPECT_TRUE(server_.SendTo(id, kGameData, StringMessage{"12;3"}));
    // The return value is the number of clients the message went to, one here. On the client the
    // log then holds the notice at 0, the texts at 1 and 2, and the integer at 3.
    EXPECT_EQ(server_.SendToAll(kGameData, StringMessage{"Ready"}), 1u);
    EXPECT_EQ(server_.SendToAll(kGameData, IntegerMessage{-1}), 1u);
    ASSERT_TRUE(Pump([&] { return Count(clientLog_, kGameData) == 3; }));
    EXPECT_EQ(Strings(clientLog_), (std::vector<std::string>{"12;3", "Ready"}));
    EXPECT_EQ(clientLog_[3].ReadMessage<IntegerMessage>()->value, -1);
}

TEST_F(TransportTest, HandlersAreChosenByType) {
    ConnectClient();
    Log other;
    Record(server_, other, {101});

    client_.Send(kGameData, IntegerMessage{1});
    client_.Send(102, IntegerMessage{2});  // nobody listens: dropped
    client_.Send(101, IntegerMessage{3});
    // Type 101 was sent last and frames keep their order, so once it arrives the 100 has been
    // handled and the 102 has been dropped.
    ASSERT_TRUE(Pump([&] { return other.size() == 1; }));
    EXPECT_EQ(Count(serverLog_, kGameData), 1u);
    EXPECT_EQ(other[0].ReadMessage<IntegerMessage>()->value, 3);

    server_.UnregisterHandler(kGameData);
    EXPECT_FALSE(server_.HasHandler(kGameData));
    client_.Send(kGameData, IntegerMessage{4});
    client_.Send(101, IntegerMessage{5});
    // Frames of one connection arrive in order, so the second one proves the first was dropped.
    ASSERT_TRUE(Pump([&] { return other.size() == 2; }));
    EXPECT_EQ(Count(serverLog_, kGameData), 1u);
}

TEST_F(TransportTest, SendToAllReachesEveryClientAndSendToOnlyOne) {
    ConnectClient();
    // Kept in extras_ so that PollAll drives it too. The reference is to the heap object, not to
    // the vector's slot, so it stays good if the vector grows.
    auto& second = *extras_.emplace_back(std::make_unique<NetworkClient>());
    Log secondLog;
    Record(second, secondLog, {Notice::Connect, kGameData});
    ASSERT_TRUE(second.Connect("127.0.0.1", port_));
    ASSERT_TRUE(Pump([&] { return server_.ConnectionCount() == 2 && secondLog.size() == 1; }));

    ConnectionId first = serverLog_[0].connectionId;
    EXPECT_NE(serverLog_[1].connectionId, first);
    EXPECT_TRUE(server_.SendTo(first, kGameData, StringMessage{"only first"}));
    EXPECT_EQ(server_.SendToAll(kGameData, StringMessage{"all"}), 2u);
    // "only first" was sent before "all", so had it gone to the second client as well, it would
    // stand ahead of "all" in secondLog and the comparison below would fail.
    ASSERT_TRUE(Pump(
        [&] { return Count(clientLog_, kGameData) == 2 && Count(secondLog, kGameData) == 1; }));
    EXPECT_EQ(Strings(clientLog_), (std::vector<std::string>{"only first", "all"}));
    EXPECT_EQ(Strings(secondLog), std::vector<std::string>{"all"});
}

TEST_F(TransportTest, TheOtherSideSeesTheDisconnect) {
    enum class Closer { ClientShutdown, ServerDisconnect, ServerShutdown };
    for (Closer closer :
         {Closer::ClientShutdown, Closer::ServerDisconnect, Closer::ServerShutdown}) {
        SCOPED_TRACE(static_cast<int>(closer));
        // Each round starts from two stopped endpoints, as Listen and Connect are refused while
        // one is running. The logs are emptied because ConnectClient counts notices from zero.
        server_.Shutdown();
        client_.Shutdown();
        serverLog_.clear();
        clientLog_.clear();
        ASSERT_TRUE(server_.Listen(0, "127.0.0.1"));
        port_ = server_.Port();
        ConnectClient();
        ConnectionId id = serverLog_[0].connectionId;

        switch (closer) {
            case Closer::ClientShutdown:
                client_.Shutdown();
                EXPECT_FALSE(client_.IsConnected());
                ASSERT_TRUE(Pump([&] { return Count(serverLog_, Notice::Disconnect) == 1; }));
                EXPECT_EQ(serverLog_.back().connectionId, id);
                EXPECT_EQ(server_.ConnectionCount(), 0u);
                break;
            case Closer::ServerDisconnect:
                server_.Disconnect(id);
                // The closing side drops the connection at once, before any poll; the other side
                // learns of it only by polling.
                EXPECT_EQ(server_.ConnectionCount(), 0u);
                ASSERT_TRUE(Pump([&] { return Count(clientLog_, Notice::Disconnect) == 1; }));
                EXPECT_FALSE(client_.IsConnected());
                break;
            case Closer::ServerShutdown:
                server_.Shutdown();
                EXPECT_FALSE(server_.Active());
                ASSERT_TRUE(Pump([&] { return Count(clientLog_, Notice::Disconnect) == 1; }));
                break;
        }
        // The side that closed is told nothing.
        NetTest::PumpFor([&] { PollAll(); }, 20ms);
        // For ClientShutdown the counts must be 0 on the client and 1 on the server; for both
        // server cases it is 1 and 0.
        bool clientClosed = closer == Closer::ClientShutdown;
        EXPECT_EQ(Count(clientLog_, Notice::Disconnect), clientClosed ? 0u : 1u);
        EXPECT_EQ(Count(serverLog_, Notice::Disconnect), clientClosed ? 1u : 0u);
    }
}

TEST_F(TransportTest, MalformedOrOversizedFramesCloseTheConnectionOnBothSides) {
    std::vector<std::uint8_t> oversized = Frame(kGameData, {});
    // One byte over the limit, written over header bytes 4 to 7 with the lowest byte first: a
    // length of 0x01020304 would be stored as 04 03 02 01. No payload follows, so the receiver has
    // to reject the frame by its header alone.
    std::uint32_t length = MessageFrame::kMaxPayloadSize + 1;
    for (int i = 0; i < 4; ++i)
        oversized[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    std::vector<std::uint8_t> forged = Frame(kGameData, {});
    // Each endpoint makes its notices itself, so one that arrives over the wire is treated as
    // malformed and closes the connection.
    forged[2] = Notice::Disconnect;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"garbage", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"forged disconnect", forged},
        {"oversized", oversized},
    };

    // Never run, because the raw sockets use only blocking calls, which need no event loop.
    asio::io_context io;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serverLog_.clear();
        asio::ip::tcp::socket peer(io);
        // Returns before the server has polled: the system completes the handshake for a listening
        // socket on its own.
        peer.connect({asio::ip::make_address("127.0.0.1"), port_});
        asio::write(peer, asio::buffer(Frame(kGameData, IntegerMessage{7}.Encode())));
        asio::write(peer, asio::buffer(c.bytes));
        ASSERT_TRUE(Pump([&] { return Count(serverLog_, Notice::Disconnect) == 1; }));
        EXPECT_EQ(Count(serverLog_, Notice::Connect), 1u);
        // The good frame before the bad bytes still arrives.
        ASSERT_EQ(Count(serverLog_, kGameData), 1u);
        // The log reads Connect, 7, Disconnect, so the good frame is at index 1.
        EXPECT_EQ(serverLog_[1].ReadMessage<IntegerMessage>()->value, 7);
        EXPECT_EQ(server_.ConnectionCount(), 0u);
        EXPECT_TRUE(PeerSeesClose(peer, [&] { PollAll(); }));
    }

    // The same from a server that talks nonsense to our client.
    asio::ip::tcp::acceptor fake(io, {asio::ip::make_address("127.0.0.1"), 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clientLog_.clear();
        ASSERT_TRUE(client_.Connect("127.0.0.1", fake.local_endpoint().port()));
        // Blocks with nobody polling, so it depends on Connect having started the TCP connection
        // without waiting for a Poll.
        asio::ip::tcp::socket peer = fake.accept();
        ASSERT_TRUE(Pump([&] { return Count(clientLog_, Notice::Connect) == 1; }));
        asio::write(peer, asio::buffer(c.bytes));
        ASSERT_TRUE(Pump([&] { return Count(clientLog_, Notice::Disconnect) == 1; }));
        EXPECT_FALSE(client_.IsConnected());
        EXPECT_TRUE(PeerSeesClose(peer, [&] { PollAll(); }));
    }
}

// Each lost connection has its own number: a flood of them is one line and a count per
// interval, not a line each.
TEST_F(TransportTest, AFloodOfLostConnectionsIsCountedNotWrittenOneByOne) {
    Engine::Log::SetClock([] { return 0.0; });  // one interval, however long the test takes
    Engine::LogCapture output{Engine::Log::Stream::Output};
    constexpr int kPeers = 50;
    asio::io_context io;
    for (int i = 0; i < kPeers; ++i) {
        asio::ip::tcp::socket peer(io);
        peer.connect({asio::ip::make_address("127.0.0.1"), port_});
        // Each peer is seen to connect and then to leave before the next one comes, so exactly 50
        // separate losses reach the log.
        ASSERT_TRUE(Pump([&] { return Count(serverLog_, Notice::Connect) == std::size_t(i) + 1; }));
        peer.close();
        ASSERT_TRUE(
            Pump([&] { return Count(serverLog_, Notice::Disconnect) == std::size_t(i) + 1; }));
    }
    // With the clock standing still only the first loss is written. The other 49 are held back and
    // come out as one summary line, which makes two matches and the "49 more like this" checked
    // below.
    EXPECT_EQ(output.Count("lost: closed by the peer"), 1);
    Engine::Log::SetClock(nullptr);  // the count is written as the interval ends
    EXPECT_EQ(output.Count("lost: closed by the peer"), 2);
    ASSERT_FALSE(output.Lines().empty());
    EXPECT_TRUE(output.Lines().back().text.starts_with(
        fmt::format("({} more like this within 5 s, the latest:) Connection ", kPeers - 1)))
        << output.Lines().back().text;
}

TEST_F(TransportTest, TheLargestFrameTravelsAndALargerOneIsRefusedAtTheSender) {
    ConnectClient();
    std::vector<std::uint8_t> largest(MessageFrame::kMaxPayloadSize, 0x5A);
    // A refused send, whether one byte too long or of a notice type, puts nothing on the wire and
    // leaves the connection open, as the checks at the end show.
    EXPECT_FALSE(client_.SendBytes(kGameData, std::vector<std::uint8_t>(largest.size() + 1)));
    EXPECT_FALSE(client_.SendBytes(Notice::Disconnect, {}));
    EXPECT_TRUE(client_.SendBytes(kGameData, largest));
    ASSERT_TRUE(Pump([&] { return Count(serverLog_, kGameData) == 1; }));
    EXPECT_EQ(serverLog_.back().payload, largest);
    EXPECT_TRUE(client_.IsConnected());
    EXPECT_EQ(Count(serverLog_, Notice::Disconnect), 0u);
}

TEST_F(TransportTest, ShutdownIsSafeTwiceAndBeforeStartingAndBothStartAgain) {
    NetworkServer idleServer;
    NetworkClient idleClient;
    idleServer.Shutdown();
    idleClient.Shutdown();
    idleServer.Poll();
    idleClient.Poll();

    ConnectClient();
    // Listening again while already listening is refused; the running server is kept.
    EXPECT_FALSE(server_.Listen(0, "127.0.0.1"));
    ConnectionId firstId = client_.Id();
    client_.Shutdown();
    client_.Shutdown();
    server_.Shutdown();
    server_.Shutdown();
    EXPECT_FALSE(server_.Active());
    EXPECT_EQ(server_.Port(), 0);

    serverLog_.clear();
    clientLog_.clear();
    ASSERT_TRUE(server_.Listen(0, "127.0.0.1"));
    port_ = server_.Port();
    ConnectClient();
    // Numbers go on rising across a Shutdown, so one kept from the first connection cannot match
    // the second.
    EXPECT_GT(client_.Id(), firstId);
}

TEST_F(TransportTest, AFailedConnectIsReportedInPollAndNotAsADisconnect) {
    asio::io_context io;
    // A bound socket that does not listen refuses connections.
    asio::ip::tcp::socket closed(io, {asio::ip::make_address("127.0.0.1"), 0});
    std::vector<std::string> failures;
    client_.OnConnectFailed.Add([&](const std::string& reason) { failures.push_back(reason); });

    ASSERT_TRUE(client_.Connect("127.0.0.1", closed.local_endpoint().port()));
    // Even a refusal that comes at once is held back until a poll. It goes to OnConnectFailed
    // alone: no Disconnect follows, since there was never a Connect.
    EXPECT_TRUE(failures.empty());
    ASSERT_TRUE(Pump([&] { return failures.size() == 1; }));
    EXPECT_FALSE(failures[0].empty());
    EXPECT_FALSE(client_.IsConnecting());
    EXPECT_TRUE(clientLog_.empty());

    // The same client can connect right after a failure, and the success adds no further failure.
    ConnectClient();
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(TransportTest, HostNamesAndMappedAddressesConnect) {
    for (const char* address : {"localhost", "::ffff:127.0.0.1"}) {
        SCOPED_TRACE(address);
        clientLog_.clear();
        ASSERT_TRUE(client_.Connect(address, port_));
        ASSERT_TRUE(Pump([&] { return Count(clientLog_, Notice::Connect) == 1; }));
        client_.Shutdown();
    }
}

TEST_F(TransportTest, AHandlerMayShutDownWhileMessagesWait) {
    ConnectClient();
    int seen = 0;
    client_.RegisterHandler(kGameData, [&](const NetworkMessage&) {
        ++seen;
        client_.Shutdown();
    });
    // All three are sent before the client polls, so messages can already be waiting when the
    // first one shuts it down. The later polls give the other two their chance to be wrongly
    // delivered.
    for (int i = 0; i < 3; ++i)
        server_.SendToAll(kGameData, IntegerMessage{i});
    ASSERT_TRUE(Pump([&] { return seen == 1; }));
    NetTest::PumpFor([&] { PollAll(); }, 20ms);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(Count(clientLog_, Notice::Disconnect), 0u);
}

TEST(TransportAddressTest, AServerOnEveryInterfaceReportsIpv4PeersPlainly) {
    NetworkServer server;
    ASSERT_TRUE(server.Listen(0));
    NetworkClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(NetTest::PumpUntil([&] { return server.ConnectionCount() == 1; },
                                   [&] {
                                       server.Poll();
                                       client.Poll();
                                   }));
    EXPECT_EQ(server.RemoteAddress(server.Connections()[0]), "127.0.0.1");
}

TEST(TransportAddressTest, Ipv6Loopback) {
    NetworkServer server;
    // A machine without IPv6 is no failure of the transport, so the test is skipped there.
    if (!server.Listen(0, "::1"))
        GTEST_SKIP() << "no IPv6 loopback here";
    NetworkClient client;
    Log clientLog;
    Record(client, clientLog, {Notice::Connect});
    ASSERT_TRUE(client.Connect("::1", server.Port()));
    ASSERT_TRUE(
        NetTest::PumpUntil([&] { return server.ConnectionCount() == 1 && clientLog.size() == 1; },
                           [&] {
                               server.Poll();
                               client.Poll();
                           }));
    EXPECT_EQ(server.RemoteAddress(server.Connections()[0]), "::1");
}

}  // namespace
