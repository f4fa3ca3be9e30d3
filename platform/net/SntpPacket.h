#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Engine::Net {

// A network-time stamp: seconds since 1900-01-01 00:00:00 UTC and a fraction in units of
// 2^-32 s. The 32-bit seconds wrap in 2036; no era is kept.
struct NtpTimestamp {
    std::uint32_t seconds = 0;
    std::uint32_t fraction = 0;

    bool IsZero() const { return seconds == 0 && fraction == 0; }
    // Whole milliseconds, the fraction cut toward zero.
    std::uint64_t Milliseconds() const;
    static NtpTimestamp FromSystemTime(std::chrono::system_clock::time_point time);

    bool operator==(const NtpTimestamp&) const = default;
};

// Seconds between 1900-01-01 and 1970-01-01, both UTC.
inline constexpr std::int64_t kNtpUnixEpochOffset = 2208988800LL;

// The client side of a simple network-time exchange: one 48-byte request in client mode and
// the checks a reply has to pass.
class SntpPacket {
public:
    static constexpr std::size_t kSize = 48;
    static constexpr std::size_t kOriginateOffset = 24;
    static constexpr std::size_t kTransmitOffset = 40;
    static constexpr std::uint8_t kClientHeader = 0x1B;  // no leap warning, version 3, client
    static constexpr std::uint8_t kModeServer = 4;
    static constexpr std::uint8_t kLeapUnsynchronised = 3;  // the server's clock is not set
    static constexpr std::uint8_t kStratumUnsynchronised = 16;

    // A request carrying `transmit`, which the server echoes as the reply's originate time.
    static std::array<std::uint8_t, kSize> MakeRequest(NtpTimestamp transmit);

    // The server's transmit time, when `datagram` is a reply to the request sent with
    // `sent`: at least 48 bytes, server mode, a synchronised server (leap indicator not 3,
    // stratum 1 to 15), a non-zero transmit time, and the originate time equal to `sent`.
    // Anything else is not an answer.
    static std::optional<NtpTimestamp> ReadReply(std::span<const std::uint8_t> datagram,
                                                 NtpTimestamp sent);

    // Big-endian stamp at `offset` (8 bytes must be there).
    static NtpTimestamp ReadTimestamp(std::span<const std::uint8_t> bytes, std::size_t offset);
    static void WriteTimestamp(std::span<std::uint8_t> bytes, std::size_t offset,
                               NtpTimestamp stamp);
};

}  // namespace Engine::Net
