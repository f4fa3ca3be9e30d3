#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/fight/EngineScreens.h"
#include "platform/net/NetworkServer.h"

class CharacterManager;
class CustomNetworkDiscovery;

// The hosting side of the older pairing, on the package's character selection screen: it
// announces the fight manager's player fighter, takes the client's fighter, downloads it, sets
// the package's records to the pair (its own fighter first, the client's second) and answers
// "Ready".
class CustomHost : public Fight::CharacterSelectionScreenComponent {
public:
    static constexpr Engine::Net::MessageType kGameDataMessage = 100;
    static constexpr std::uint16_t kServerPort = 4567;
    static constexpr const char* kReady = "Ready";

    Engine::Ref<CustomNetworkDiscovery> networkDiscovery;
    Engine::Ref<CharacterManager> characterManager;
    int clientCharacterId = -1;
    // Where the pairing server listens (scene settings; port 0 takes a free one).
    std::uint16_t serverPort = kServerPort;
    std::string listenAddress;

    std::uint16_t ListeningPort() const { return server.Active() ? server.Port() : 0; }
    // "Ready" has gone to the client.
    bool ReadySent() const { return readySent_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnFullCharacterRetrieved(int characterId);
    void OnFullCharacterRetrievedFailed(const std::string& message);

private:
    void OnClientConnected(const Engine::Net::NetworkMessage& message);
    void OnClientDisconnected(const Engine::Net::NetworkMessage& message);
    void OnReceivedClientJoin(const Engine::Net::NetworkMessage& message);

    Engine::Net::NetworkServer server;
    bool awaitingClientCharacter_ = false;
    bool readySent_ = false;
};
