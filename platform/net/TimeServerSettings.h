#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Net {

// Where this process asks for the network time. The product uses the public pool; the front end
// may set another (`--time-server HOST[:PORT]`), and the tests point it at loopback so that no
// run leaves the machine. Time clients read it when they are made.
struct TimeServerSettings {
    static constexpr std::uint16_t kDefaultPort = 123;

    std::string host = "pool.ntp.org";
    std::uint16_t port = kDefaultPort;

    // "HOST", "HOST:PORT", "[IPV6]" or "[IPV6]:PORT"; a bare IPv6 address (more than one colon)
    // is a host without a port. Empty when the host is empty or the port is not 1 to 65535.
    static std::optional<TimeServerSettings> Parse(std::string_view text);

    // This process's settings.
    static TimeServerSettings& Current();
};

}  // namespace Engine::Net
