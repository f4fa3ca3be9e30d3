#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/net/NetworkServer.h"

class CustomNetworkDiscovery;

// The hosting side of a local-network pairing: it announces itself, takes the first client
// that connects, and exchanges the two fighters and the stage with it.
class GameHost : public Engine::Component {
public:
    static constexpr Engine::Net::MessageType kGameDataMessage = 100;
    static constexpr std::uint16_t kServerPort = 4567;
    // How long a client may take over a message it has begun (real seconds).
    static constexpr double kIncompleteMessageSeconds = 5.0;

    // The online menu of the current visit, which drives this side (set by it); the side only
    // raises its events.
    Engine::Ref<Engine::Component> onlineMenu;
    // Where the pairing server listens (settings of the scene object; port 0 takes a free one).
    std::uint16_t serverPort = kServerPort;
    std::string listenAddress;

    int LocalCharacterId() const { return localCharacterId; }
    void SetLocalCharacterId(int value) { localCharacterId = value; }
    int RemoteCharacterId() const { return remoteCharacterId; }
    int StageId() const { return stageId; }
    // A stage chosen here is the one the ready message sends, instead of a drawn one.
    void SetStageId(int value);

    Engine::Event<> OnClientConnected;
    Engine::Event<> OnClientDisconnected;
    Engine::Event<> OnClientReady;
    // This side's ready message has gone out: the wait for the client's may start.
    Engine::Event<> OnReadyMessageSent;

    void Initialize();
    void SendReadyMessage();
    // Stops whatever runs; safe at any time, any number of times.
    void Deinitialize();

    bool IsListening() const { return server.Active(); }
    // The port the server listens on (the free one taken for port 0); 0 when not listening.
    std::uint16_t ListeningPort() const { return server.Active() ? server.Port() : 0; }
    CustomNetworkDiscovery* Discovery() const { return networkDiscovery.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnClientSentConnectionMessage(const Engine::Net::NetworkMessage& message);
    void OnClientSentDisconnectionMessage(const Engine::Net::NetworkMessage& message);
    void OnReceivedClientCharacter(const Engine::Net::NetworkMessage& message);
    // The client sent what this device cannot fight with: the pairing ends as a lost one.
    void RefusePairing();

    Engine::Ref<CustomNetworkDiscovery> networkDiscovery;
    int localCharacterId = 0;
    int remoteCharacterId = -1;
    int stageId = 0;

    Engine::Net::NetworkServer server;
    // The paired client: the first connection of this pairing; 0 until it connects.
    Engine::Net::ConnectionId pairedClient = 0;
    bool stageChosen = false;
    bool readySent = false;
};
