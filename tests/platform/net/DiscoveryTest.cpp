/*
 * Sends presence broadcasts from one NetworkDiscovery to another over loopback and checks which of
 * them are reported. A server sends from Poll, by the time passed to it, and a client reads and
 * reports from Poll, so nothing happens between polls and the tests decide when each side acts.
 * The listener has to start first, as its port is picked by the system and the sender must be
 * given it. The later tests cover refused settings, the packet format and a derived class that
 * takes the reports itself.
 */
#include <gtest/gtest.h>

#include <asio.hpp>

#include <cmath>
#include <limits>

#include "platform/net/NetTestSupport.h"
#include "platform/net/NetworkDiscovery.h"

namespace {

using namespace Engine::Net;
using namespace std::chrono_literals;

struct Heard {
    std::string address;
    std::string data;
};

class DiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener_.settings.listenAddress = "127.0.0.1";
        listener_.settings.port = 0;
        listener_.settings.key = 77;
        listener_.settings.version = 3;
        listener_.OnBroadcastHeard.Add([this](const std::string& address, const std::string& data) {
            heard_.push_back({address, data});
        });
        ASSERT_TRUE(listener_.StartAsClient());
        ASSERT_NE(listener_.LocalPort(), 0);
        // Configure reads LocalPort, so it can run only once the listener has started; before that
        // there is no port to send to.
        Configure(host_, "12");
    }

    void Configure(NetworkDiscovery& host, const std::string& data) {
        host.settings.address = "127.0.0.1";
        host.settings.port = listener_.LocalPort();
        host.settings.key = 77;
        host.settings.version = 3;
        host.settings.data = data;
    }

    // Polls only the listener, so the sender must have sent before this call. The count is a
    // minimum; tests that need an exact number check the size afterwards.
    bool HearUntil(std::size_t count) {
        return NetTest::PumpUntil([&] { return heard_.size() >= count; },
                                  [&] { listener_.Poll(0); });
    }

    NetworkDiscovery listener_;
    NetworkDiscovery host_;
    std::vector<Heard> heard_;
};

TEST_F(DiscoveryTest, AListenerHearsTheSenderAndItsData) {
    ASSERT_TRUE(host_.StartAsServer());
    EXPECT_TRUE(host_.IsServer());
    EXPECT_TRUE(listener_.IsClient());
    host_.Poll(0.0);
    ASSERT_TRUE(HearUntil(1));
    EXPECT_EQ(heard_[0].address, "127.0.0.1");
    EXPECT_EQ(heard_[0].data, "12");
}

TEST_F(DiscoveryTest, BroadcastsFollowThePassedTime) {
    host_.settings.interval = 1.0;
    ASSERT_TRUE(host_.StartAsServer());
    EXPECT_EQ(host_.BroadcastsSent(), 0u);
    // The first poll sends at once, whatever the time, and sets the next broadcast one interval
    // later: after 5.0 it is due at 6.0, so 5.999 sends nothing. At 20.0 the one due at 8.0 is
    // long past, yet a single broadcast goes out and the next is due at 21.0.
    struct Step {
        double now;
        std::uint64_t sent;
    } steps[] = {{5.0, 1},
                 {5.5, 1},
                 {5.999, 1},
                 {6.0, 2},
                 {6.5, 2},
                 {7.0, 3},
                 // After a long gap it sends once and starts the schedule afresh.
                 {20.0, 4},
                 {20.5, 4},
                 {21.0, 5}};
    for (const auto& step : steps) {
        host_.Poll(step.now);
        EXPECT_EQ(host_.BroadcastsSent(), step.sent) << step.now;
    }
    ASSERT_TRUE(HearUntil(5));
    EXPECT_EQ(heard_.size(), 5u);
}

TEST_F(DiscoveryTest, OtherKeysVersionsAndStrayDatagramsAreIgnored) {
    // Each of these senders differs from the listener in one setting, so a report from either
    // would show which check is missing.
    NetworkDiscovery wrongKey, wrongVersion;
    Configure(wrongKey, "wrong key");
    wrongKey.settings.key = 78;
    Configure(wrongVersion, "wrong version");
    wrongVersion.settings.version = 4;
    for (auto* host : {&wrongKey, &wrongVersion}) {
        ASSERT_TRUE(host->StartAsServer());
        host->Poll(0);
    }
    asio::io_context io;
    asio::ip::udp::socket stray(io, asio::ip::udp::v4());
    asio::ip::udp::endpoint target(asio::ip::make_address("127.0.0.1"), listener_.LocalPort());
    // Key and version are right here, so the missing last byte is the only reason to refuse this
    // packet.
    std::vector<std::uint8_t> truncated = PresencePacket{77, 3, "cut"}.Encode();
    truncated.pop_back();
    stray.send_to(asio::buffer(truncated), target);
    stray.send_to(asio::buffer(std::string("hello")), target);

    ASSERT_TRUE(host_.StartAsServer());
    host_.Poll(0);
    // Datagrams from one machine arrive in order, so hearing the good one means the rest
    // were read and dropped.
    ASSERT_TRUE(HearUntil(1));
    NetTest::PumpFor([&] { listener_.Poll(0); }, 10ms);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].data, "12");
}

TEST_F(DiscoveryTest, StopIsSafeAnyTimeAndBothRolesStartAgain) {
    NetworkDiscovery idle;
    idle.StopBroadcast();
    idle.Poll(0);
    EXPECT_FALSE(idle.IsRunning());

    ASSERT_TRUE(host_.StartAsServer());
    // A running discovery refuses a second start in either role and goes on as a server, as the
    // broadcast that follows shows.
    EXPECT_FALSE(host_.StartAsServer());
    EXPECT_FALSE(host_.StartAsClient());
    host_.Poll(0);
    host_.StopBroadcast();
    host_.StopBroadcast();
    EXPECT_FALSE(host_.IsRunning());
    host_.Poll(10);
    EXPECT_EQ(host_.BroadcastsSent(), 1u);  // nothing after the stop
    ASSERT_TRUE(HearUntil(1));

    listener_.StopBroadcast();
    EXPECT_EQ(listener_.LocalPort(), 0);
    heard_.clear();
    ASSERT_TRUE(listener_.StartAsClient());
    // The listener asked for port 0 again and may have got another port, so the sender needs the
    // new one before it starts.
    Configure(host_, "again");
    ASSERT_TRUE(host_.StartAsServer());
    host_.Poll(11);
    // Starting again resets the count: this is 1 and not 2, although the same object sent one
    // before the stop.
    EXPECT_EQ(host_.BroadcastsSent(), 1u);
    ASSERT_TRUE(HearUntil(1));
    EXPECT_EQ(heard_[0].data, "again");
}

TEST_F(DiscoveryTest, AHandlerMayStopTheListenerWhileReportsWait) {
    // This handler joins the fixture's own, which still records the first report. It stops the
    // listener from inside its own Poll, and broadcasts still waiting must then go unreported, so
    // the count stays at 1.
    listener_.OnBroadcastHeard.Add(
        [this](const std::string&, const std::string&) { listener_.StopBroadcast(); });
    ASSERT_TRUE(host_.StartAsServer());
    for (int i = 0; i < 3; ++i)
        host_.Poll(i);
    ASSERT_TRUE(HearUntil(1));
    NetTest::PumpFor([&] { listener_.Poll(0); }, 10ms);
    EXPECT_EQ(heard_.size(), 1u);
    EXPECT_FALSE(listener_.IsRunning());
}

TEST(DiscoverySettingsTest, SettingsThatCannotWorkAreRefused) {
    struct Case {
        const char* name;
        void (*change)(DiscoverySettings&);
    } cases[] = {
        {"address", [](DiscoverySettings& s) { s.address = "my host"; }},
        {"listen address", [](DiscoverySettings& s) { s.listenAddress = "300.1.1.1"; }},
        {"zero interval", [](DiscoverySettings& s) { s.interval = 0; }},
        {"negative interval", [](DiscoverySettings& s) { s.interval = -1; }},
        {"NaN interval",
         [](DiscoverySettings& s) { s.interval = std::numeric_limits<double>::quiet_NaN(); }},
        {"data too long",
         [](DiscoverySettings& s) { s.data.assign(DiscoverySettings::kMaxDataSize + 1, 'x'); }},
    };
    // The defaults must pass first. Each case then changes one setting of a new object, so a
    // refusal can be blamed on that change.
    NetworkDiscovery defaults;
    EXPECT_TRUE(defaults.Initialize());
    for (const auto& c : cases) {
        NetworkDiscovery discovery;
        c.change(discovery.settings);
        EXPECT_FALSE(discovery.Initialize()) << c.name;
        EXPECT_FALSE(discovery.StartAsServer()) << c.name;
        EXPECT_FALSE(discovery.IsRunning()) << c.name;
    }
}

TEST(PresencePacketTest, DecodesOnlyWholeWellFormedPackets) {
    PresencePacket packet{-2, 9, "ñ;1"};
    auto bytes = packet.Encode();
    auto back = PresencePacket::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->key, -2);
    EXPECT_EQ(back->version, 9);
    EXPECT_EQ(back->data, "ñ;1");

    // One byte more, one byte less, a changed first byte and no bytes at all must each be refused.
    auto longer = bytes;
    longer.push_back(0);
    auto shorter = bytes;
    shorter.pop_back();
    auto marker = bytes;
    marker[0] ^= 0xFF;
    for (const auto& bad : {longer, shorter, marker, std::vector<std::uint8_t>{}})
        EXPECT_FALSE(PresencePacket::Decode(bad));
}

// A derived discovery takes the reports itself, as a game component would.
struct RecordingDiscovery : NetworkDiscovery {
    std::vector<std::string> addresses;
    // The override does not call the base, so OnBroadcastHeard is never raised for this object and
    // eventCalls stays 0.
    void BroadcastHeard(const std::string& fromAddress, const std::string&) override {
        addresses.push_back(fromAddress);
    }
};

TEST(DiscoveryAddressTest, DerivedHookAndIpv6Loopback) {
    RecordingDiscovery listener;
    listener.settings.listenAddress = "::1";
    listener.settings.port = 0;
    int eventCalls = 0;
    listener.OnBroadcastHeard.Add([&](const std::string&, const std::string&) { ++eventCalls; });
    // A machine without IPv6 cannot bind ::1, so the test is skipped there instead of failing.
    if (!listener.StartAsClient())
        GTEST_SKIP() << "no IPv6 loopback here";
    NetworkDiscovery host;
    host.settings.address = "::1";
    host.settings.port = listener.LocalPort();
    ASSERT_TRUE(host.StartAsServer());
    host.Poll(0);
    ASSERT_TRUE(
        NetTest::PumpUntil([&] { return !listener.addresses.empty(); }, [&] { listener.Poll(0); }));
    EXPECT_EQ(listener.addresses[0], "::1");
    EXPECT_EQ(eventCalls, 0);
}

}  // namespace
