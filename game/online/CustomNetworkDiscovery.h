#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/net/NetworkDiscovery.h"

// The local-network discovery as a scene component: it polls itself every frame on the real
// clock and reports each host heard with the sender's address cleaned to its plain form.
class CustomNetworkDiscovery : public Engine::Component, public Engine::Net::NetworkDiscovery {
public:
    // (cleaned sender address, broadcast data)
    Engine::Event<const std::string&, const std::string&> OnReceivedHostData;

    // Drops the IPv6 wrapping of an IPv4-mapped address ("::ffff:192.0.2.7" -> "192.0.2.7")
    // and a port ("192.0.2.7:4567", "[fe80::1]:4567"); other IPv6 addresses stay whole.
    static std::string CleanAddress(const std::string& address);

    void Update() override;
    void OnDestroy() override;

protected:
    void BroadcastHeard(const std::string& fromAddress, const std::string& data) override;
};
