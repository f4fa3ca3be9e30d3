#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/net/NetworkClient.h"

class CustomNetworkDiscovery;

// The joining side of a local-network pairing: it listens for a host, connects to the first
// one it hears, and exchanges the two fighters and the stage with it.
class GameClient : public Engine::Component {
public:
    static constexpr Engine::Net::MessageType kGameDataMessage = 100;
    static constexpr std::uint16_t kServerPort = 4567;

    // The online menu of the current visit, which drives this side (set by it); the side only
    // raises its events.
    Engine::Ref<Engine::Component> onlineMenu;
    // The port of the host's pairing server (a setting of the scene object).
    std::uint16_t serverPort = kServerPort;

    int LocalCharacterId() const { return localCharacterId; }
    void SetLocalCharacterId(int value) { localCharacterId = value; }
    int RemoteCharacterId() const { return remoteCharacterId; }
    int StageId() const { return stageId; }
    const std::string& RemoteIPAddress() const { return remoteIPAddress; }

    Engine::Event<> OnHostConnect;
    Engine::Event<> OnHostDisconnect;
    Engine::Event<> OnHostReady;
    // This side's ready message has gone out: the wait for the host's may start.
    Engine::Event<> OnReadyMessageSent;

    void Initialize();
    void SendReadyMessage();
    // Stops whatever runs; safe at any time, any number of times.
    void Deinitialize();

    bool IsConnected() const { return networkClient && networkClient->IsConnected(); }
    CustomNetworkDiscovery* Discovery() const { return networkDiscovery.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnReceivedHostBroadcast(const std::string& address, const std::string& data);
    void OnConnectedToHost(const Engine::Net::NetworkMessage& message);
    void OnReceivedHostReady(const Engine::Net::NetworkMessage& message);
    // The host sent what this device cannot fight with: the pairing ends as a lost one.
    void RefusePairing();

    Engine::Ref<CustomNetworkDiscovery> networkDiscovery;
    std::unique_ptr<Engine::Net::NetworkClient> networkClient;
    int localCharacterId = 0;
    int remoteCharacterId = 0;
    int stageId = 0;
    std::string remoteIPAddress;

    // Set by the first broadcast heard after Initialize; later hosts are not followed.
    bool hostChosen = false;
    bool readySent = false;
};
