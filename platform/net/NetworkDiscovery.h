#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace Engine::Net {

struct DiscoverySettings {
    // Where the server sends its presence: the local network's broadcast address in the
    // product, a loopback address in tests.
    std::string address = "255.255.255.255";
    // Where the client listens; empty means every IPv4 interface.
    std::string listenAddress;
    std::uint16_t port = 47810;
    // Only broadcasts with the same key and version are reported.
    std::int32_t key = 2718;
    std::int32_t version = 1;
    // Seconds between two broadcasts.
    double interval = 1.0;
    std::string data;

    static constexpr std::size_t kMaxDataSize = 1024;
};

// Presence datagram: marker, format version, key (i32 LE), version (i32 LE), data length
// (u16 LE), data.
struct PresencePacket {
    std::int32_t key = 0;
    std::int32_t version = 0;
    std::string data;

    std::vector<std::uint8_t> Encode() const;
    static std::optional<PresencePacket> Decode(std::span<const std::uint8_t> bytes);
};

// Finds a host on the local network. As server it broadcasts a presence packet every
// `interval` seconds; as client it listens and reports each presence packet heard, with the
// sender's address as text (an IPv4 sender reads as a plain dotted quad, "192.0.2.7"; an IPv6
// one in IPv6 form) and the packet's data. Packets of another key or version, or malformed,
// are ignored. Time comes from the caller through Poll(now), so nothing here reads a clock.
class NetworkDiscovery {
public:
    DiscoverySettings settings;

    NetworkDiscovery();
    virtual ~NetworkDiscovery();
    NetworkDiscovery(const NetworkDiscovery&) = delete;
    NetworkDiscovery& operator=(const NetworkDiscovery&) = delete;

    // Checks the settings; false (and logged) when they cannot work. Start does it too.
    bool Initialize();
    // Settings are taken when starting; false when running already or the sockets fail.
    bool StartAsServer();
    bool StartAsClient();
    // Stops broadcasting or listening, whichever runs; safe at any time.
    void StopBroadcast();

    bool IsRunning() const;
    bool IsServer() const;
    bool IsClient() const;
    // The port the client listens on (useful with port 0); 0 when not listening.
    std::uint16_t LocalPort() const;
    // Broadcasts sent since the server started.
    std::uint64_t BroadcastsSent() const;

    // `now` is the caller's time in seconds (real, unscaled). The first broadcast goes out on
    // the first Poll after StartAsServer. Heard broadcasts are reported here. Never blocks.
    void Poll(double now);

    // Raised by the default BroadcastHeard: (sender address, data).
    Engine::Event<const std::string&, const std::string&> OnBroadcastHeard;

protected:
    // Called from Poll() for each broadcast heard; derived discoveries may override it.
    virtual void BroadcastHeard(const std::string& fromAddress, const std::string& data);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Net
