/*
 * Runs the hosting device's half of the pairing. Awake announces the player's fighter over network
 * discovery, opens the pairing server and asks the package to host the fight; Update polls the
 * server so that its handlers can run. A client sends its fighter's identifier,
 * OnReceivedClientJoin requests the download, and OnFullCharacterRetrieved writes both fighters to
 * the package's records and replies "Ready". The reply has to come last, since the client joins on
 * receiving it.
 */
#include "game/devtools/CustomHost.h"

#include <string>

#include "game/content/CharacterManager.h"
#include "game/content/GameCharacter.h"
#include "game/core/GameManager.h"
#include "game/devtools/SetCharacter.h"
#include "game/fight/FightManager.h"
#include "game/online/CustomNetworkDiscovery.h"
#include "platform/fight/Package.h"

using Engine::Net::IntegerMessage;
using Engine::Net::NetworkMessage;
using Engine::Net::Notice;
using Engine::Net::StringMessage;

// Needs a fight prepared beforehand. The catalogue subscriptions are made before that check, so
// OnDestroy has them to remove even when nothing is hosted.
void CustomHost::Awake() {
    GameManager* game = GameManager::Instance();
    characterManager = game != nullptr ? game->Get<CharacterManager>() : nullptr;
    if (CharacterManager* catalogue = characterManager.Get()) {
        catalogue->OnCharacterDefinitionDownloadSuccess.Add(this,
                                                            &CustomHost::OnFullCharacterRetrieved);
        catalogue->OnCharacterDefinitionDownloadFail.Add(
            this, &CustomHost::OnFullCharacterRetrievedFailed);
    }
    FightManager* fights = game != nullptr ? game->Get<FightManager>() : nullptr;
    const GameCharacter* player = fights != nullptr ? fights->PlayerGameCharacter() : nullptr;
    if (player == nullptr) {
        // Without a prepared fight there is no fighter to announce.
        Engine::Log::Error("[Host error] No fight has been prepared: nothing is hosted.");
        return;
    }
    networkDiscovery = GetComponent<CustomNetworkDiscovery>();
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get()) {
        discovery->SetEnabled(true);
        // Set before the broadcast starts, so that the first announcement already carries the
        // fighter. Identifier 7 goes out as "7", which the client turns back into a number.
        discovery->settings.data = std::to_string(player->Identifier());
        discovery->Initialize();
        discovery->StartAsServer();
    }
    server.Listen(serverPort, listenAddress);
    server.RegisterHandler(Notice::Connect,
                           [this](const NetworkMessage& m) { OnClientConnected(m); });
    server.RegisterHandler(Notice::Disconnect,
                           [this](const NetworkMessage& m) { OnClientDisconnected(m); });
    server.RegisterHandler(kGameDataMessage,
                           [this](const NetworkMessage& m) { OnReceivedClientJoin(m); });
    // The pairing server only exchanges fighters; the fight itself runs over the package's own
    // link, opened here and joined by the client after "Ready".
    Fight::Package::HostGame();
}

void CustomHost::Update() {
    server.Poll();
}

void CustomHost::OnDestroy() {
    if (GameManager::Instance() != nullptr) {
        if (CharacterManager* catalogue = characterManager.Get()) {
            catalogue->OnCharacterDefinitionDownloadSuccess.Remove(
                this, &CustomHost::OnFullCharacterRetrieved);
            catalogue->OnCharacterDefinitionDownloadFail.Remove(
                this, &CustomHost::OnFullCharacterRetrievedFailed);
        }
    }
    // The server is not active when Awake stopped for want of a prepared fight, and then there is
    // nothing to close.
    if (server.Active()) {
        server.UnregisterHandler(kGameDataMessage);
        server.Shutdown();
    }
    // The base screen's own clean-up still has to run, as this override replaces it.
    Fight::CharacterSelectionScreenComponent::OnDestroy();
}

void CustomHost::OnClientConnected(const NetworkMessage&) {
    // The host pairs with one client at a time, so it stops announcing itself once one is
    // connected. OnClientDisconnected starts the announcement again.
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get())
        discovery->StopBroadcast();
}

void CustomHost::OnClientDisconnected(const NetworkMessage&) {
    // Found anew by the next client.
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get())
        discovery->StartAsServer();
}

void CustomHost::OnReceivedClientJoin(const NetworkMessage& message) {
    auto received = message.ReadMessage<IntegerMessage>();
    if (!received)
        return;
    clientCharacterId = received->value;
    CharacterManager* catalogue = characterManager.Get();
    if (catalogue == nullptr || !catalogue->IsCharacterAvailable(clientCharacterId))
        return;
    // Set before the request, so a success raised from within the call itself is still accepted.
    awaitingClientCharacter_ = true;
    catalogue->RetrieveFullCharacter(clientCharacterId);
}

void CustomHost::OnFullCharacterRetrieved(int characterId) {
    // Successes of downloads asked for elsewhere arrive here too. With client fighter 9 awaited, a
    // success for 4 is passed over, and after the one for 9 the cleared flag keeps a repeat from
    // sending "Ready" twice.
    if (!awaitingClientCharacter_ || characterId != clientCharacterId)
        return;
    awaitingClientCharacter_ = false;
    CharacterManager* catalogue = characterManager.Get();
    GameManager* game = GameManager::Instance();
    FightManager* fights = game != nullptr ? game->Get<FightManager>() : nullptr;
    const GameCharacter* player = fights != nullptr ? fights->PlayerGameCharacter() : nullptr;
    if (catalogue != nullptr && player != nullptr)
        // This device's fighter against the client's own: both devices fight the same pair.
        SetNetworkFighters(*player, catalogue->GetCharacter(characterId));
    // Sent after the records are set, since the client may start joining a frame after it reads
    // this.
    server.SendToAll(kGameDataMessage, StringMessage{kReady});
    // Read every frame by NetworkPlayPanel, which then reports that the client is ready.
    readySent_ = true;
}

void CustomHost::OnFullCharacterRetrievedFailed(const std::string&) {
    Engine::Log::Error("[Host error] Failed to load client character.");
}
