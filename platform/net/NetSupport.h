#pragma once

#include <asio.hpp>

#include <optional>
#include <string>

namespace Engine::Net {

// Runs the handlers that are ready, bounded so that a flooding peer cannot hold the frame.
void PollReady(asio::io_context& io);

// Parses a numeric address; an IPv4-mapped IPv6 address comes back as plain IPv4.
std::optional<asio::ip::address> ParseAddress(const std::string& text);

}  // namespace Engine::Net
