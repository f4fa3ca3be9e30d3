/*
 * Checks the SNTP packet code on bytes in memory, without a network. System times are turned into
 * NTP stamps, a request is built around its transmit time, and hand-made replies are read back. A
 * reply gives a time only if it is long enough, echoes the request's stamp and comes from a
 * synchronised server.
 */
#include "platform/net/SntpPacket.h"

#include <gtest/gtest.h>

namespace {

using Engine::Net::NtpTimestamp;
using Engine::Net::SntpPacket;

TEST(SntpPacketTest, StampsFromTheSystemClock) {
    using namespace std::chrono;
    struct Case {
        system_clock::time_point time;
        NtpTimestamp expected;
    };
    // NTP counts seconds from 1900, 2208988800 before the Unix epoch, and the fraction in units of
    // 1/2^32 second: 1.5 s adds one second and 0x80000000, which is half.
    const Case cases[] = {
        {system_clock::time_point{}, {2208988800u, 0}},
        {system_clock::time_point{milliseconds(1500)}, {2208988801u, 0x80000000u}},
        {system_clock::time_point{seconds(-2208988800LL)}, {0, 0}},
    };
    for (const Case& c : cases) {
        NtpTimestamp stamp = NtpTimestamp::FromSystemTime(c.time);
        EXPECT_EQ(stamp.seconds, c.expected.seconds);
        EXPECT_EQ(stamp.fraction, c.expected.fraction);
    }
}

TEST(SntpPacketTest, RequestCarriesItsTransmitTimeAndAReplyMustEchoIt) {
    const NtpTimestamp sent{0x01020304u, 0x05060708u};
    auto request = SntpPacket::MakeRequest(sent);
    // 0x1B is 00 011 011 in bits: no leap warning, version 3, mode 3 (client).
    EXPECT_EQ(request[0], 0x1B);
    EXPECT_EQ(SntpPacket::ReadTimestamp(request, 40), sent);

    std::array<std::uint8_t, 48> reply{};
    reply[0] = 0x24;  // version 4, server
    reply[1] = 1;
    // Offset 24 is the originate stamp, where a server returns the client's transmit time; offset
    // 40 is the server's own transmit time, the result of ReadReply.
    SntpPacket::WriteTimestamp(reply, 24, sent);
    SntpPacket::WriteTimestamp(reply, 40, NtpTimestamp{9, 10});
    EXPECT_EQ(SntpPacket::ReadReply(reply, sent), (NtpTimestamp{9, 10}));
    // The seconds agree but the fraction differs, so this is not the answer to the request.
    EXPECT_FALSE(SntpPacket::ReadReply(reply, NtpTimestamp{0x01020304u, 0}));
    // One byte short of the 48-byte header.
    EXPECT_FALSE(SntpPacket::ReadReply(std::span(reply).first(47), sent));
}

TEST(SntpPacketTest, AServerThatIsNotSynchronisedGivesNoTime) {
    const NtpTimestamp sent{7, 8};
    struct Case {
        std::uint8_t header, stratum;
        bool passes;
    };
    // The top two bits of the header are the leap indicator: 0x64 is 01 100 100, so 1, version 4,
    // mode 4.
    const Case cases[] = {
        {0x24, 1, true},    // no warning, stratum 1
        {0x64, 2, true},    // leap second to come (1): still a time
        {0xA4, 15, true},   // leap second to go (2), the last synchronised stratum
        {0xE4, 2, false},   // leap indicator 3: the clock is not synchronised
        {0x24, 16, false},  // stratum 16: unsynchronised
        {0x24, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << int{c.header} << " " << std::dec << int{c.stratum});
        std::array<std::uint8_t, 48> reply{};
        reply[0] = c.header;
        reply[1] = c.stratum;
        SntpPacket::WriteTimestamp(reply, 24, sent);
        SntpPacket::WriteTimestamp(reply, 40, NtpTimestamp{9, 10});
        EXPECT_EQ(SntpPacket::ReadReply(reply, sent).has_value(), c.passes);
    }
}

}  // namespace
