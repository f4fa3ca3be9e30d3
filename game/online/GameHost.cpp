/*
 * Runs the hosting device's half of a local-network pairing. Initialize starts the broadcast and
 * the pairing server, and Update polls that server. The first connection becomes the paired client
 * and ends the broadcast; messages and disconnections of other connections are ignored. The two
 * ready messages are independent: SendReadyMessage sends this side's fighter and stage, while the
 * client's fighter is checked and stored whenever it comes.
 */
#include "game/online/GameHost.h"

#include <fmt/format.h>

#include "game/core/FightHandOver.h"
#include "game/online/CustomNetworkDiscovery.h"
#include "game/online/PairingChecks.h"

using Engine::Log;
using Engine::Net::IntegerMessage;
using Engine::Net::NetworkMessage;
using Engine::Net::Notice;
using Engine::Net::StringMessage;

// Marks the stage as chosen so that SendReadyMessage does not draw one. Initialize clears the
// mark, so the call has to come after it.
void GameHost::SetStageId(int value) {
    stageId = value;
    stageChosen = true;
}

void GameHost::Initialize() {
    // A new pairing starts from nothing, whatever the last one left running.
    Deinitialize();
    pairedClient = 0;
    stageChosen = false;
    readySent = false;

    networkDiscovery = GetComponent<CustomNetworkDiscovery>();
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get()) {
        discovery->SetEnabled(true);
        discovery->Initialize();
        discovery->StartAsServer();
    }
    // Set ahead of Listen, so the limit is in place before the first connection can come.
    server.SetIncompleteMessageTimeout(kIncompleteMessageSeconds);
    server.Listen(serverPort, listenAddress);
    server.RegisterHandler(Notice::Connect,
                           [this](const NetworkMessage& m) { OnClientSentConnectionMessage(m); });
    server.RegisterHandler(Notice::Disconnect, [this](const NetworkMessage& m) {
        OnClientSentDisconnectionMessage(m);
    });
    server.RegisterHandler(kGameDataMessage,
                           [this](const NetworkMessage& m) { OnReceivedClientCharacter(m); });
    remoteCharacterId = -1;
}

void GameHost::SendReadyMessage() {
    if (readySent) {
        Log::Warning("The host's ready message went out already; a later pick is not sent.");
        return;
    }
    readySent = true;
    // The drawn stage is kept in stageId, so StageId() returns the one that was sent. An empty
    // catalogue gives 0 without asking for a number from an empty range.
    if (!stageChosen) {
        const int count = PairingChecks::StageCount();
        stageId = count > 0 ? Engine::Random::Range(0, count) : 0;
    }
    Log::Info("Stage ID: " + std::to_string(stageId));
    // Fighter 3 on stage 7 goes out as "3;7", the order in which GameClient reads the two.
    server.SendToAll(kGameDataMessage,
                     StringMessage{fmt::format("{0};{1}", localCharacterId, stageId)});
    OnReadyMessageSent.Invoke();
}

void GameHost::Deinitialize() {
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get();
        discovery != nullptr && discovery->IsRunning())
        discovery->StopBroadcast();
    if (server.Active()) {
        // Removed before the shutdown, so closing the server cannot report the client as lost
        // through these handlers.
        server.UnregisterHandler(Notice::Connect);
        server.UnregisterHandler(Notice::Disconnect);
        server.UnregisterHandler(kGameDataMessage);
        server.Shutdown();
    }
}

void GameHost::Awake() {
    networkDiscovery = GetComponent<CustomNetworkDiscovery>();
}

void GameHost::Update() {
    // The real clock keeps the incomplete-message limit running even while game time is stopped.
    server.Poll(Engine::Time::realtimeAsDouble());
}

void GameHost::OnDestroy() {
    Deinitialize();
}

void GameHost::OnClientSentConnectionMessage(const NetworkMessage& message) {
    if (pairedClient != 0) {
        // One pairing, one client: a late one would overwrite the pairing's fighter.
        // One a connection: a flood of them is counted per interval.
        Log::WriteCounted(Engine::LogLevel::Info, "Turned away",
                          "A second client was turned away.");
        server.Disconnect(message.connectionId);
        return;
    }
    // Kept after the client leaves too: until the next Initialize, later connections are turned
    // away.
    pairedClient = message.connectionId;
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get())
        discovery->StopBroadcast();
    OnClientConnected.Invoke();
}

void GameHost::OnClientSentDisconnectionMessage(const NetworkMessage& message) {
    // A client turned away above also disconnects; its notice must not end the pairing of the
    // first one.
    if (message.connectionId != pairedClient)
        return;
    OnClientDisconnected.Invoke();
}

void GameHost::OnReceivedClientCharacter(const NetworkMessage& message) {
    if (message.connectionId != pairedClient)
        return;
    auto received = message.ReadMessage<IntegerMessage>();
    if (!received) {
        // Not this game's client, or a broken one: the pairing cannot go on with it.
        Log::Warning("The client's message is malformed; the pairing ends.");
        RefusePairing();
        return;
    }
    if (!PairingChecks::IsKnownFighter(received->value)) {
        Log::Warning(fmt::format("The client's fighter {0} is not in this device's catalogue.",
                                 received->value));
        RefusePairing();
        return;
    }
    // Stored only after the check, and before the event, so listeners of OnClientReady can read
    // it.
    remoteCharacterId = received->value;
    FighterPicks::player2CharacterID = remoteCharacterId;
    OnClientReady.Invoke();
}

void GameHost::RefusePairing() {
    // Cuts only the paired connection; the server goes on listening until Deinitialize.
    server.Disconnect(pairedClient);
    OnClientDisconnected.Invoke();
}
