/*
 * Runs the joining device's half of a local-network pairing. Initialize starts the discovery and a
 * fresh network client, which connects to the first host heard and is polled by Update. This side
 * sends its fighter number once; the host's message brings a fighter and the stage. If both pass
 * the checks they are stored and OnHostReady is raised, otherwise RefusePairing ends the pairing.
 */
#include "game/online/GameClient.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>
#include <vector>

#include "foundation/system/StringExtensions.h"
#include "game/core/FightHandOver.h"
#include "game/fight/CustomMainMenuScreen.h"
#include "game/online/CustomNetworkDiscovery.h"
#include "game/online/PairingChecks.h"

using Engine::Log;
using Engine::Net::IntegerMessage;
using Engine::Net::NetworkMessage;
using Engine::Net::Notice;
using Engine::Net::StringMessage;

namespace {

// The host's "fighter;stage", each a whole number that fits an int. A lenient read would take
// "abc" or sixty thousand digits as 0, a fighter and a stage that exist.
std::optional<std::vector<std::int32_t>> ReadPick(std::string_view text) {
    // For "3;12" the first round takes "3" and leaves "12"; the second finds no separator and ends
    // with {3, 12}. The caller checks how many numbers came.
    std::vector<std::int32_t> values;
    for (;;) {
        const std::size_t cut = text.find(';');
        const std::string_view part = text.substr(0, cut);
        if (!Extensions::System::IsInt(part))
            return std::nullopt;
        values.push_back(Extensions::System::ToInt(part));
        // The loop has to end here: npos + 1 wraps to 0, so remove_prefix would drop nothing and
        // the last part would be read forever.
        if (cut == std::string_view::npos)
            break;
        text.remove_prefix(cut + 1);
    }
    return values;
}

}  // namespace

void GameClient::Awake() {
    // The fight launch joins the host this client paired with.
    Engine::Ref<GameClient> self = this;
    // The callback sits in a static member and can outlive this component, so it holds a Ref and
    // tests it at each call; an empty Ref gives an empty address.
    CustomMainMenuScreen::networkHostAddress = [self] {
        return self ? self->RemoteIPAddress() : std::string();
    };
    networkDiscovery = GetComponent<CustomNetworkDiscovery>();
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get())
        discovery->OnReceivedHostData.Add(this, &GameClient::OnReceivedHostBroadcast);
}

void GameClient::Initialize() {
    // A new pairing starts from nothing, whatever the last one left running.
    Deinitialize();
    hostChosen = false;
    readySent = false;

    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get()) {
        discovery->SetEnabled(true);
        discovery->Initialize();
        discovery->StartAsClient();
    }
    networkClient = std::make_unique<Engine::Net::NetworkClient>();
    networkClient->RegisterHandler(Notice::Connect,
                                   [this](const NetworkMessage& m) { OnConnectedToHost(m); });
    networkClient->RegisterHandler(Notice::Disconnect,
                                   [this](const NetworkMessage&) { OnHostDisconnect.Invoke(); });
    networkClient->RegisterHandler(kGameDataMessage,
                                   [this](const NetworkMessage& m) { OnReceivedHostReady(m); });
}

void GameClient::SendReadyMessage() {
    if (readySent) {
        Log::Warning("The client's ready message went out already; a later pick is not sent.");
        return;
    }
    // Set before the event goes out, so a listener that calls back in here gets the warning and
    // not a second send.
    readySent = true;
    if (networkClient)
        networkClient->Send(kGameDataMessage, IntegerMessage{localCharacterId});
    OnReadyMessageSent.Invoke();
}

void GameClient::Deinitialize() {
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get();
        discovery != nullptr && discovery->IsRunning())
        discovery->StopBroadcast();
    // The handlers go before the shutdown, so stopping on purpose cannot reach OnHostDisconnect
    // through them. The client object itself stays until Initialize replaces it.
    if (networkClient) {
        networkClient->UnregisterHandler(Notice::Connect);
        networkClient->UnregisterHandler(Notice::Disconnect);
        networkClient->UnregisterHandler(kGameDataMessage);
        networkClient->Shutdown();
    }
}

void GameClient::Update() {
    if (networkClient)
        networkClient->Poll();
}

void GameClient::OnDestroy() {
    if (CustomNetworkDiscovery* discovery = networkDiscovery.Get())
        discovery->OnReceivedHostData.Remove(this, &GameClient::OnReceivedHostBroadcast);
    Deinitialize();
}

void GameClient::OnReceivedHostBroadcast(const std::string& address, const std::string&) {
    // Only a started client follows a host, and only the first one it hears.
    if (hostChosen || !networkClient || !networkDiscovery || !networkDiscovery->IsClient())
        return;
    // Holds until the next Initialize, so a host that repeats its broadcast is not connected to
    // again.
    hostChosen = true;
    remoteIPAddress = address;
    networkClient->Connect(address, serverPort);
}

void GameClient::OnConnectedToHost(const NetworkMessage&) {
    OnHostConnect.Invoke();
}

void GameClient::OnReceivedHostReady(const NetworkMessage& message) {
    auto received = message.ReadMessage<StringMessage>();
    const auto pick = received ? ReadPick(received->value) : std::nullopt;
    const std::vector<std::int32_t> values = pick.value_or(std::vector<std::int32_t>{});
    // An unreadable message and bad text both arrive here as an empty list; "2" gives one number
    // and "2;5;1" three, and all are refused.
    if (values.size() != 2) {
        // Not this game's host, or a broken one: the pairing cannot go on with it.
        Log::Warning("The host's message is malformed; the pairing ends.");
        RefusePairing();
        return;
    }
    if (!PairingChecks::IsKnownFighter(values[0])) {
        Log::Warning(
            fmt::format("The host's fighter {0} is not in this device's catalogue.", values[0]));
        RefusePairing();
        return;
    }
    if (!PairingChecks::IsKnownStage(values[1])) {
        Log::Warning(
            fmt::format("The host's stage {0} is not in this device's catalogue.", values[1]));
        RefusePairing();
        return;
    }
    // Nothing is stored until both numbers have passed, so a refused message leaves the earlier
    // picks alone. The host is player 1 and this device player 2, as in GameHost.
    remoteCharacterId = values[0];
    FighterPicks::player1CharacterID = values[0];
    FighterPicks::player2CharacterID = localCharacterId;
    Log::Info(fmt::format("{0}   {1}", FighterPicks::player1CharacterID,
                          FighterPicks::player2CharacterID));
    stageId = values[1];
    OnHostReady.Invoke();
}

// Reached only from a handler of networkClient, so the pointer is set.
void GameClient::RefusePairing() {
    networkClient->Shutdown();
    OnHostDisconnect.Invoke();
}
