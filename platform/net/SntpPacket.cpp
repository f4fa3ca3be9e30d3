/*
 * Builds the 48-byte request and turns a received datagram into a server time or into nothing.
 * MakeRequest puts the caller's stamp in the transmit field, and ReadReply compares the reply's
 * originate field with the same stamp, so the caller has to keep it between the two calls. Stamps
 * are read and written byte by byte, which gives the same order on any host.
 */
#include "platform/net/SntpPacket.h"

namespace Engine::Net {
namespace {

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

void WriteU32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value >> 24);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 16);
    bytes[at + 2] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 3] = static_cast<std::uint8_t>(value);
}

}  // namespace

std::uint64_t NtpTimestamp::Milliseconds() const {
    // Widening to 64 bits first keeps the products from overflowing: a fraction of 0x80000000
    // times 1000, shifted right by 32, gives 500.
    return std::uint64_t{seconds} * 1000u + ((std::uint64_t{fraction} * 1000u) >> 32);
}

NtpTimestamp NtpTimestamp::FromSystemTime(std::chrono::system_clock::time_point time) {
    namespace ch = std::chrono;
    auto since = ch::duration_cast<ch::nanoseconds>(time.time_since_epoch()) +
                 ch::seconds(kNtpUnixEpochOffset);
    // Rounding down rather than toward zero keeps the remainder non-negative even for a time
    // before 1900.
    auto whole = ch::floor<ch::seconds>(since);
    auto rest = static_cast<std::uint64_t>((since - whole).count());  // [0, 1e9)
    NtpTimestamp stamp;
    // Wraps like the protocol's own 32-bit seconds.
    stamp.seconds = static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole.count()));
    // The remainder is below 2^30, so the shift fits in 64 bits; 500000000 ns becomes 2^31, half a
    // second.
    stamp.fraction = static_cast<std::uint32_t>((rest << 32) / 1000000000u);
    return stamp;
}

std::array<std::uint8_t, SntpPacket::kSize> SntpPacket::MakeRequest(NtpTimestamp transmit) {
    std::array<std::uint8_t, kSize> request{};
    request[0] = kClientHeader;
    WriteTimestamp(request, kTransmitOffset, transmit);
    return request;
}

std::optional<NtpTimestamp> SntpPacket::ReadReply(std::span<const std::uint8_t> datagram,
                                                  NtpTimestamp sent) {
    // Has to come first: the reads below index up to byte 47 without a check of their own.
    if (datagram.size() < kSize)
        return std::nullopt;
    // The mode is the low three bits and the leap indicator the top two: 0x1C is leap 0, version
    // 3, mode 4 and passes both tests.
    if ((datagram[0] & 0x07) != kModeServer)
        return std::nullopt;
    if ((datagram[0] >> 6) == kLeapUnsynchronised)
        return std::nullopt;  // the server does not know the time
    if (datagram[1] == 0)
        return std::nullopt;  // stratum 0: a refusal, not a time
    if (datagram[1] >= kStratumUnsynchronised)
        return std::nullopt;
    // A late reply to an earlier request carries another stamp and is dropped here.
    if (ReadTimestamp(datagram, kOriginateOffset) != sent)
        return std::nullopt;
    NtpTimestamp transmit = ReadTimestamp(datagram, kTransmitOffset);
    if (transmit.IsZero())
        return std::nullopt;
    return transmit;
}

NtpTimestamp SntpPacket::ReadTimestamp(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return NtpTimestamp{ReadU32(bytes, offset), ReadU32(bytes, offset + 4)};
}

void SntpPacket::WriteTimestamp(std::span<std::uint8_t> bytes, std::size_t offset,
                                NtpTimestamp stamp) {
    WriteU32(bytes, offset, stamp.seconds);
    WriteU32(bytes, offset + 4, stamp.fraction);
}

}  // namespace Engine::Net
