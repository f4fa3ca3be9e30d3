#pragma once

#include <asio.hpp>

#include <cstdint>
#include <string>

// A UDP port of 127.0.0.1 that nothing listens on: the system hands it out, and it is let go at
// once. A time request sent there is refused on the spot instead of leaving the machine.
inline std::uint16_t ClosedLoopbackUdpPort() {
    asio::io_context io;
    asio::ip::udp::socket socket(io, {asio::ip::make_address_v4("127.0.0.1"), 0});
    return socket.local_endpoint().port();
}

// The game binary's option that keeps its time requests on loopback.
inline std::string LoopbackTimeServerOption(std::uint16_t port = ClosedLoopbackUdpPort()) {
    return "--time-server 127.0.0.1:" + std::to_string(port);
}
