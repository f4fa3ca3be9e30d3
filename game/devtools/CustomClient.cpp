/*
 * Runs the joining device's half of a handshake driven by events and one routine. Awake subscribes
 * to the catalogue, starts listening for hosts and creates the network client, which Update then
 * polls every frame. The first broadcast opens the connection, asks for the host's fighter and
 * starts StartWaitingToJoin. That routine sleeps on flags which the network and download handlers
 * set: connectedToHost, hostCharacterIsLoaded and hostIsReady. Only when they have come in does it
 * join the package's fight.
 */
#include "game/devtools/CustomClient.h"

#include "foundation/system/StringExtensions.h"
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

void CustomClient::Awake() {
    GameManager* game = GameManager::Instance();
    characterManager = game != nullptr ? game->Get<CharacterManager>() : nullptr;
    if (CharacterManager* catalogue = characterManager.Get()) {
        catalogue->OnCharacterDefinitionDownloadSuccess.Add(
            this, &CustomClient::OnFullCharacterRetrieved);
        catalogue->OnCharacterDefinitionDownloadFail.Add(
            this, &CustomClient::OnFullCharacterRetrievedFailed);
    }
    networkDiscovery = GetComponent<CustomNetworkDiscovery>();
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get()) {
        discovery->SetEnabled(true);
        discovery->Initialize();
        // Subscribed before StartAsClient, so a broadcast heard as soon as listening begins still
        // reaches the handler.
        discovery->OnReceivedHostData.Add(this, &CustomClient::OnReceivedHostBroadcast);
        discovery->StartAsClient();
    }
    networkClient = std::make_unique<Engine::Net::NetworkClient>();
    networkClient->RegisterHandler(Notice::Connect,
                                   [this](const NetworkMessage& m) { OnConnectedToHost(m); });
    networkClient->RegisterHandler(kGameDataMessage,
                                   [this](const NetworkMessage& m) { OnReceivedHostReady(m); });
}

void CustomClient::Update() {
    if (networkClient)
        networkClient->Poll();
}

void CustomClient::OnDestroy() {
    // The catalogue is reached only while the game manager still exists, since at shutdown the
    // manager may go first.
    if (GameManager::Instance() != nullptr) {
        if (CharacterManager* catalogue = characterManager.Get()) {
            catalogue->OnCharacterDefinitionDownloadSuccess.Remove(
                this, &CustomClient::OnFullCharacterRetrieved);
            catalogue->OnCharacterDefinitionDownloadFail.Remove(
                this, &CustomClient::OnFullCharacterRetrievedFailed);
        }
    }
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get()) {
        discovery->OnReceivedHostData.Remove(this, &CustomClient::OnReceivedHostBroadcast);
        if (discovery->IsRunning())
            discovery->StopBroadcast();
    }
    if (networkClient)
        networkClient->Shutdown();
}

void CustomClient::OnReceivedHostBroadcast(const std::string& address, const std::string& data) {
    // One host is followed: its repeated broadcasts start no second connection or join.
    if (followingHost_)
        return;
    // Set before anything is started, so a broadcast that repeats during the steps below is turned
    // away by the check above.
    followingHost_ = true;
    hostIpAddress = address;
    if (networkClient)
        networkClient->Connect(hostIpAddress, serverPort);
    // The broadcast text is the host's fighter identifier in decimal: "7" becomes 7. The -1 is the
    // fallback, the same value the field starts with.
    hostCharacterId = Extensions::System::ToInt(data, -1);
    if (CharacterManager* catalogue = characterManager.Get();
        catalogue != nullptr && catalogue->IsCharacterAvailable(hostCharacterId))
        catalogue->RetrieveFullCharacter(hostCharacterId);
    // The routine may start before the connection or the download is done, because it waits for
    // both itself.
    StartRoutine(StartWaitingToJoin());
}

void CustomClient::OnConnectedToHost(const NetworkMessage&) {
    connectedToHost = true;
}

void CustomClient::OnReceivedHostReady(const NetworkMessage& message) {
    auto received = message.ReadMessage<StringMessage>();
    // Only the text "Ready", in any letter case, opens the last wait; an unreadable message or
    // another text changes nothing.
    if (received && Extensions::System::EqualsIgnoreCase(received->value, "Ready"))
        hostIsReady = true;
}

void CustomClient::OnFullCharacterRetrieved(int characterId) {
    // The catalogue's event reports every download, not just this one. With host fighter 7, a
    // success for 3 is ignored, and so is a second success for 7, which would write the records
    // again.
    if (characterId != hostCharacterId || hostCharacterIsLoaded)
        return;
    CharacterManager* catalogue = characterManager.Get();
    GameManager* game = GameManager::Instance();
    FightManager* fights = game != nullptr ? game->Get<FightManager>() : nullptr;
    const GameCharacter* player = fights != nullptr ? fights->PlayerGameCharacter() : nullptr;
    if (catalogue != nullptr && player != nullptr)
        // The host's fight as the host has it: its fighter is player 1, this device's player 2.
        SetNetworkFighters(catalogue->GetCharacter(characterId), *player);
    // Raised after the records are written, because the waiting routine takes it as leave to go on
    // towards the join.
    hostCharacterIsLoaded = true;
}

void CustomClient::OnFullCharacterRetrievedFailed(const std::string&) {
    Engine::Log::Error("[Client error] Failed to load host character.");
}

Engine::Routine CustomClient::StartWaitingToJoin() {
    // The two conditions may be met in either order. The connection is needed to send the
    // identifier below, and the host's fighter must be in the package's records before the fight
    // is joined.
    while (!(connectedToHost && hostCharacterIsLoaded))
        co_await Engine::NextFrame();
    GameManager* game = GameManager::Instance();
    FightManager* fights = game != nullptr ? game->Get<FightManager>() : nullptr;
    const GameCharacter* player = fights != nullptr ? fights->PlayerGameCharacter() : nullptr;
    if (player == nullptr) {
        Engine::Log::Error("[Client error] No fight has been prepared: the host is not joined.");
        co_return;
    }
    // This identifier is what the host waits for: it downloads that fighter, sets its own records
    // and only then answers "Ready".
    if (networkClient)
        networkClient->Send(kGameDataMessage, IntegerMessage{player->Identifier()});
    // Joining before the answer could start the fight while the host still lacks this device's
    // fighter.
    while (!hostIsReady)
        co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    // Counted just before the call, so the number covers joins attempted, whatever their outcome.
    ++joinsStarted_;
    Fight::Package::JoinGame(hostIpAddress);
}
