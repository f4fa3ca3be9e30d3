#include "game/online/CustomNetworkDiscovery.h"

#include <regex>

std::string CustomNetworkDiscovery::CleanAddress(const std::string& address) {
    static const std::regex wrapping(":+[0123456789abcdefABCDEF]*:+", std::regex::ECMAScript);
    return std::regex_replace(address, wrapping, "");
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
