#pragma once

#include <cstdint>
#include <string>

// Where this run finds the other device: the discovery broadcast, the pairing server and the
// fight link. The product uses the defaults; the front end and the tests may set others (on
// one machine: loopback addresses and ports of their own) before the game manager is made.
struct LanSettings {
    std::string broadcastAddress = "255.255.255.255";
    // Where the joining side listens for broadcasts; empty: every IPv4 interface.
    std::string discoveryListenAddress;
    std::uint16_t discoveryPort = 47810;
    // Where the hosting side's pairing server listens; empty: every interface.
    std::string serverListenAddress;
    std::uint16_t serverPort = 4567;
    // Where the fight itself runs: the hosting side's package listens there.
    std::string fightListenAddress;
    std::uint16_t fightPort = 4568;

    // This run's settings.
    static LanSettings& Current();
};
