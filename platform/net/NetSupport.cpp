/*
 * Bounded polling of ready asio handlers, and parsing of numeric addresses without exceptions, for
 * the network classes to share.
 */
#include "platform/net/NetSupport.h"

namespace Engine::Net {

void PollReady(asio::io_context& io) {
    constexpr int kMaxHandlersPerPoll = 512;
    for (int i = 0; i < kMaxHandlersPerPoll; ++i)
        if (io.poll_one() == 0)
            break;
}

std::optional<asio::ip::address> ParseAddress(const std::string& text) {
    asio::error_code ec;
    auto address = asio::ip::make_address(text, ec);
    if (ec)
        return std::nullopt;
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    return address;
}

}  // namespace Engine::Net
