#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/net/NetworkClient.h"

class CharacterManager;
class CustomNetworkDiscovery;

// The joining side of the older pairing: it follows the first host it hears, downloads the
// host's fighter, sets the package's records to the host's pair (the host's fighter first, the
// fight manager's player fighter second), sends its player fighter and joins the host's fight
// once the host is ready.
class CustomClient : public Engine::Component {
public:
    static constexpr Engine::Net::MessageType kGameDataMessage = 100;
    static constexpr std::uint16_t kServerPort = 4567;

    Engine::Ref<CustomNetworkDiscovery> networkDiscovery;
    std::unique_ptr<Engine::Net::NetworkClient> networkClient;
    int hostCharacterId = -1;
    std::string hostIpAddress;
    Engine::Ref<CharacterManager> characterManager;
    bool connectedToHost = false;
    bool hostIsReady = false;
    bool hostCharacterIsLoaded = false;
    // The host's pairing port (scene setting).
    std::uint16_t serverPort = kServerPort;

    // How many join routines have run to the join; one per followed host.
    int JoinsStarted() const { return joinsStarted_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnReceivedHostBroadcast(const std::string& address, const std::string& data);
    void OnFullCharacterRetrieved(int characterId);
    void OnFullCharacterRetrievedFailed(const std::string& message);

private:
    void OnConnectedToHost(const Engine::Net::NetworkMessage& message);
    void OnReceivedHostReady(const Engine::Net::NetworkMessage& message);
    Engine::Routine StartWaitingToJoin();

    bool followingHost_ = false;
    int joinsStarted_ = 0;
};
