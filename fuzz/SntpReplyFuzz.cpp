// Reads arbitrary datagrams as time-server replies; whatever passes must be a real reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/SntpPacket.h"

using Engine::Net::NtpTimestamp;
using Engine::Net::SntpPacket;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> datagram(data, size);
    // Half the time the sent stamp is the one the datagram echoes, so replies do pass.
    NtpTimestamp sent{0x01020304u, 0x05060708u};
    if (size >= SntpPacket::kSize && (data[2] & 1) != 0)
        sent = SntpPacket::ReadTimestamp(datagram, SntpPacket::kOriginateOffset);

    auto time = SntpPacket::ReadReply(datagram, sent);
    if (!time)
        return 0;
    if (size < SntpPacket::kSize || (data[0] & 7) != SntpPacket::kModeServer || data[1] == 0)
        std::abort();
    if ((data[0] >> 6) == SntpPacket::kLeapUnsynchronised ||
        data[1] >= SntpPacket::kStratumUnsynchronised)
        std::abort();
    if (SntpPacket::ReadTimestamp(datagram, SntpPacket::kOriginateOffset) != sent)
        std::abort();
    if (time->IsZero() || *time != SntpPacket::ReadTimestamp(datagram, SntpPacket::kTransmitOffset))
        std::abort();
    if (time->Milliseconds() / 1000u != time->seconds)
        std::abort();
    return 0;
}
