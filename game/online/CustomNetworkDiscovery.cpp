/*
 * Drives the discovery from the frame loop, stops it with the component, and hands listeners a
 * sender address without port or wrapping.
 */
#include "game/online/CustomNetworkDiscovery.h"

#include <algorithm>
#include <cctype>
#include <string_view>

std::string CustomNetworkDiscovery::CleanAddress(const std::string& address) {
    std::string host = address;
    if (!host.empty() && host.front() == '[') {
        // "[address]:port"
        const std::size_t close = host.find(']');
        // For "[fe80::1]:4567" the bracket closes at 8, so 7 characters from 1 give "fe80::1".
        host = close == std::string::npos ? host.substr(1) : host.substr(1, close - 1);
    } else if (std::count(host.begin(), host.end(), ':') == 1) {
        // Exactly one colon means a port; a bare IPv6 address has at least two and is left alone.
        host = host.substr(0, host.find(':'));  // "a.b.c.d:port"
    }
    // An IPv4 peer seen by an IPv6 socket; any other IPv6 address stays whole.
    static constexpr std::string_view kMapped = "::ffff:";
    auto mappedPrefix = [&] {
        for (std::size_t i = 0; i < kMapped.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(host[i])) != kMapped[i])
                return false;
        return true;
    };
    // The size test comes first because mappedPrefix indexes host without a bounds check. The rest
    // must have a dot and no colon, so "::ffff:c000:207" stays whole.
    if (host.size() > kMapped.size() && mappedPrefix() &&
        host.find(':', kMapped.size()) == std::string::npos &&
        host.find('.', kMapped.size()) != std::string::npos)
        host = host.substr(kMapped.size());
    return host;
}

void CustomNetworkDiscovery::Update() {
    Poll(Engine::Time::realtimeAsDouble());
}

void CustomNetworkDiscovery::OnDestroy() {
    StopBroadcast();
}

void CustomNetworkDiscovery::BroadcastHeard(const std::string& fromAddress,
                                            const std::string& data) {
    OnReceivedHostData.Invoke(CleanAddress(fromAddress), data);
}
