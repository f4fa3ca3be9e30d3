/*
 * Tests the pairing of two devices on one machine, with the side under test joined to a bare peer
 * that the test itself holds on the loopback address. Poll advances game frames and that peer
 * together, so a test has to pump before it can see a message arrive. The client tests feed in a
 * broadcast, wait for the connection and send the host's text; the host tests connect a peer, send
 * a fighter id and read the answer. A successful pairing on either side is judged by the same
 * check of the two character records and the picks. The panel tests need no peer, since they
 * follow the screens and the game mode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/FightHandOver.h"
#include "game/devtools/CustomCharacterSelectionScreen.h"
#include "game/devtools/CustomClient.h"
#include "game/devtools/CustomConnectionLostScreen.h"
#include "game/devtools/CustomHost.h"
#include "game/devtools/NetworkPlayPanel.h"
#include "game/devtools/SetCharacter.h"
#include "game/fight/CustomMainMenuScreen.h"
#include "game/online/CustomNetworkDiscovery.h"
#include "platform/fight/EngineScreens.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkServer.h"
#include "scenes/DeveloperScenes.h"
#include "tests/game/fight/FightFlowSupport.h"
#include "tests/platform/net/NetTestSupport.h"

namespace {

using Engine::Net::IntegerMessage;
using Engine::Net::NetworkMessage;
using Engine::Net::StringMessage;

// A discovery that is told what it heard, and sends nothing.
class HeardDiscovery : public CustomNetworkDiscovery {
public:
    // Goes straight to the handler of received broadcasts, so no packet has to travel and the test
    // decides the moment.
    void Hear(const std::string& address, const std::string& data) {
        BroadcastHeard(address, data);
    }
};

class NetworkPlayTest : public FightFlowFixture {
protected:
    void SetUp() override {
        FightFlowFixture::SetUp();
        auto config = Fight::Package::Config();
        // Two blank records, so whatever ExpectNetworkPair later finds in them was written by the
        // pairing.
        config->characters = {std::make_shared<Fight::CharacterInfo>(),
                              std::make_shared<Fight::CharacterInfo>()};
        config->networkOptions.listenAddress = "127.0.0.1";
        config->networkOptions.port = 0;
    }
    // The fight manager's fighters, as a prepared fight leaves them: Ayla against Borr.
    void PrepareFight() {
        PreloadAll();
        // With everything preloaded the request fills in the fighters before it returns, so the
        // next line can check them without running a frame.
        fights->RequestFight(0, 1, 0);
        ASSERT_NE(fights->PlayerGameCharacter(), nullptr);
    }
    // The fatal assert leaves just this helper: after a timeout the calling test goes on with its
    // next line.
    void Pump(const std::function<bool()>& done) {
        ASSERT_TRUE(NetTest::PumpUntil(done, [this] { Poll(); }));
    }
    // For checks that something does not happen: it gives an unwanted message or join the time to
    // show up before the test asserts its absence.
    void PumpFor(int ms) {
        NetTest::PumpFor([this] { Poll(); }, std::chrono::milliseconds(ms));
    }
    // One step of both ends: a frame for the game objects, then the peer the test holds, which is
    // polled by hand. A client test fills hostPeer and a host test clientPeer, hence the null
    // checks.
    void Poll() {
        Frames(1);
        if (hostPeer)
            hostPeer->Poll();
        if (clientPeer)
            clientPeer->Poll();
    }

    // The client side, against a bare pairing server of the test.
    CustomClient* MakeClient() {
        hostPeer = std::make_unique<Engine::Net::NetworkServer>();
        // Port 0 asks the system for a free port; the client is given the real one through Port()
        // below.
        hostPeer->Listen(0, "127.0.0.1");
        hostPeer->RegisterHandler(CustomClient::kGameDataMessage, [this](const NetworkMessage& m) {
            if (auto i = m.ReadMessage<IntegerMessage>())
                integers.push_back(i->value);
        });
        auto* go = Engine::GameObject::Create("Client");
        discovery = go->AddComponent<HeardDiscovery>();
        discovery->settings.listenAddress = "127.0.0.1";
        discovery->settings.port = 0;
        // The object is switched off while the client is added, so serverPort is set before
        // SetActive(true) wakes the client.
        go->SetActive(false);
        auto* client = go->AddComponent<CustomClient>();
        client->serverPort = hostPeer->Port();
        go->SetActive(true);
        return client;
    }
    // Reaches the clients connected at that moment, so wait for connectedToHost before calling it.
    void HostSays(const std::string& text) {
        hostPeer->SendToAll(CustomClient::kGameDataMessage, StringMessage{text});
    }

    std::unique_ptr<Engine::Net::NetworkServer> hostPeer;
    std::unique_ptr<Engine::Net::NetworkClient> clientPeer;
    // Both records hold the linked pair whole, in the host's order, and the picks follow.
    void ExpectNetworkPair(int hostId, const char* hostName, int clientId, const char* clientName) {
        const auto& records = Fight::Package::Config()->characters;
        // Fatal, because the loop below indexes both records.
        ASSERT_EQ(records.size(), 2u);
        // Slot 0 and player 1 belong to the host, slot 1 and player 2 to the client, whichever
        // side this device plays. For (2, "Cade", 0, "Ayla") the first record must be Cade with
        // player 1's pick at 2, the second Ayla with player 2's pick at 0.
        const struct {
            int id;
            const char* name;
            int pick;
        } sides[] = {{hostId, hostName, FighterPicks::player1CharacterID},
                     {clientId, clientName, FighterPicks::player2CharacterID}};
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(records[i]->characterName, sides[i].name);
            EXPECT_EQ(records[i]->avatar, Fight::AssetRef::Of(definitions[sides[i].id]->avatar));
            EXPECT_EQ(records[i]->lifePoints, CustomMainMenuScreen::kOnlineLifePoints);
            EXPECT_EQ(sides[i].pick, sides[i].id);
        }
    }

    // Not owned: it lives on the object MakeClient creates, so it is null before that call and
    // must not be used once that object is destroyed.
    HeardDiscovery* discovery = nullptr;
    // Fighter ids the test's server has received, in order of arrival; their number shows how
    // often the client reported.
    std::vector<int> integers;
    Engine::LogCapture log;
};

TEST_F(NetworkPlayTest, SetCharacterCopiesTheModelAvatarAndPortraitOnly) {
    PreloadAll();
    Fight::CharacterInfo record;
    // Values no fighter supplies, so a copy that touched the name or the life points would show.
    record.characterName = "kept";
    record.lifePoints = 777;
    SetCharacter(record, characters->GetCharacter(0));
    EXPECT_EQ(record.characterTemplate, Fight::AssetRef::Of(definitions[0]->characterTemplate));
    EXPECT_EQ(record.avatar, Fight::AssetRef::Of(definitions[0]->avatar));
    EXPECT_EQ(record.profilePictureSmall, Fight::AssetRef::Of(portraits[0]->texture));
    // Both picture sizes come from the one portrait.
    EXPECT_EQ(record.profilePictureBig, record.profilePictureSmall);
    EXPECT_EQ(record.characterName, "kept");
    EXPECT_EQ(record.lifePoints, 777);
}

TEST_F(NetworkPlayTest, SeveralBroadcastsBeforeTheConnectionGiveOneJoin) {
    PrepareFight();
    CustomClient* client = MakeClient();
    for (int i = 0; i < 3; ++i)
        discovery->Hear("127.0.0.1", "2");
    // The broadcasts were all heard before any frame ran, so they precede the connection. Ready is
    // sent after the host's fighter has loaded, which leaves it as the last thing the join waits
    // for.
    Pump([&] { return client->connectedToHost && client->hostCharacterIsLoaded; });
    Pump([&] { return integers.size() == 1; });
    HostSays("Ready");
    Pump([&] { return client->JoinsStarted() > 0; });
    // The wait above ends at the first join; these 100 ms let a second one appear, so the counts
    // of one below mean exactly one.
    PumpFor(100);
    EXPECT_EQ(integers, std::vector<int>{0});  // the player's own fighter, once
    EXPECT_EQ(client->JoinsStarted(), 1);
    EXPECT_EQ(hostPeer->Connections().size(), 1u);
    EXPECT_EQ(Fight::Package::Role(), Fight::NetworkRole::Client);
    // The host's fight as the host has it: the host's fighter (Cade), not the prepared foe, is
    // player 1, and this device's own fighter (Ayla) player 2.
    ExpectNetworkPair(2, "Cade", 0, "Ayla");
}

TEST_F(NetworkPlayTest, ABroadcastThatIsNotANumberStartsNoDownloadAndTheClientWaits) {
    PrepareFight();
    CustomClient* client = MakeClient();
    discovery->Hear("127.0.0.1", "abc");
    EXPECT_EQ(client->hostCharacterId, -1);
    // The address of the broadcast still counts though its data does not parse: the client
    // connects, but with the id at -1 it has no fighter to load.
    Pump([&] { return client->connectedToHost; });
    PumpFor(100);
    EXPECT_FALSE(client->hostCharacterIsLoaded);
    EXPECT_TRUE(integers.empty());
    EXPECT_EQ(client->JoinsStarted(), 0);
}

TEST_F(NetworkPlayTest, TheHostsReadyCountsInAnyLetterCase) {
    PrepareFight();
    const struct {
        // "Ready!" shows that the whole text is compared and not just its beginning.
        const char* text;
        bool ready;
    } cases[] = {{"Ready", true}, {"ready", true}, {"READY", true}, {"Ready!", false}, {"", false}};
    for (const auto& c : cases) {
        CustomClient* client = MakeClient();
        discovery->Hear("127.0.0.1", "1");
        Pump([&] { return client->connectedToHost; });
        HostSays(c.text);
        // A fixed time, because the cases that expect false have no event to wait for.
        PumpFor(50);
        EXPECT_EQ(client->hostIsReady, c.ready) << c.text;
        // Client and server are both dropped, so the next case starts with a new connection and a
        // flag that no earlier Ready has set.
        Engine::DestroyImmediate(&client->gameObject());
        hostPeer.reset();
    }
}

TEST_F(NetworkPlayTest, AClientWithNoPreparedFightLogsAndDoesNotJoin) {
    // Loads the fighter the broadcast names but requests no fight, so the client gets as far as a
    // loaded host fighter and stops just for want of a prepared fight.
    Preload(2);
    CustomClient* client = MakeClient();
    discovery->Hear("127.0.0.1", "2");
    Pump([&] { return client->connectedToHost && client->hostCharacterIsLoaded; });
    HostSays("Ready");
    PumpFor(100);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Client error] No fight has been prepared"));
    EXPECT_TRUE(integers.empty());
    EXPECT_EQ(client->JoinsStarted(), 0);
    EXPECT_EQ(Fight::Package::Role(), Fight::NetworkRole::None);
}

class NetworkHostTest : public NetworkPlayTest {
protected:
    CustomHost* MakeHost() {
        auto* go = Engine::GameObject::Create("Host");
        auto* discovery = go->AddComponent<CustomNetworkDiscovery>();
        discovery->settings.address = "127.0.0.1";
        discovery->settings.listenAddress = "127.0.0.1";
        discovery->settings.port = 9;  // nobody listens: the test's peer connects directly
        // Off while the host is added, as in MakeClient, so its port and address are set before it
        // wakes and listens.
        go->SetActive(false);
        auto* host = go->AddComponent<CustomHost>();
        host->serverPort = 0;
        host->listenAddress = "127.0.0.1";
        go->SetActive(true);
        return host;
    }
    void Connect(CustomHost* host) {
        clientPeer = std::make_unique<Engine::Net::NetworkClient>();
        // Registered before connecting, so a text sent right after the connection is not missed.
        clientPeer->RegisterHandler(CustomHost::kGameDataMessage, [this](const NetworkMessage& m) {
            if (auto s = m.ReadMessage<StringMessage>())
                texts.push_back(s->value);
        });
        // The host chose a free port (serverPort is 0), so it must be awake and listening before
        // this call.
        clientPeer->Connect("127.0.0.1", host->ListeningPort());
        Pump([&] { return clientPeer->IsConnected(); });
    }
    std::vector<std::string> texts;
};

TEST_F(NetworkHostTest, TheClientsFighterBecomesPlayerTwoThenReady) {
    PrepareFight();
    CustomHost* host = MakeHost();
    ASSERT_NE(host->ListeningPort(), 0);
    // The broadcast carries the id of the host's own fighter as decimal text, the form the client
    // tests pass to Hear.
    EXPECT_EQ(host->networkDiscovery->settings.data, "0");
    Connect(host);
    clientPeer->Send(CustomHost::kGameDataMessage, IntegerMessage{3});
    Pump([&] { return !texts.empty(); });
    EXPECT_EQ(texts, std::vector<std::string>{"Ready"});
    EXPECT_EQ(host->clientCharacterId, 3);
    // Dax takes the place of Borr, whom PrepareFight had set as the foe.
    ExpectNetworkPair(0, "Ayla", 3, "Dax");
}

TEST_F(NetworkHostTest, AFailedDownloadIsOnlyLogged) {
    PrepareFight();
    // Fighter 3 takes no part in the prepared fight of 0 against 1, so the missing definition
    // matters only once the client picks it.
    characters->characterSet->gameCharacters[3]->Author([] {
        GameCharacter::Authoring a;
        a.definitionPath.androidResourcePath =
            ResourcePath(ResourceLocation::Resources, "Fighters/Nowhere");
        return a;
    }());
    CustomHost* host = MakeHost();
    Connect(host);
    clientPeer->Send(CustomHost::kGameDataMessage, IntegerMessage{3});
    Pump([&] {
        return log.Contains(Engine::LogLevel::Error,
                            "[Host error] Failed to load client character.");
    });
    PumpFor(50);
    EXPECT_TRUE(texts.empty());
}

TEST_F(NetworkHostTest, AnUnknownFighterStartsNoDownload) {
    PrepareFight();
    CustomHost* host = MakeHost();
    Connect(host);
    clientPeer->Send(CustomHost::kGameDataMessage, IntegerMessage{42});
    PumpFor(100);
    // The id is kept as received, even though no fighter answers to it.
    EXPECT_EQ(host->clientCharacterId, 42);
    EXPECT_TRUE(texts.empty());
}

// The panel of the older pairing: a woken side makes the fight to come that side's online fight
// on the pairing's package screens, which launch it and leave a lost one for the main menu; the
// package's own screens come back when the panel goes.
class NetworkPlayPanelTest : public FightFlowFixture {
protected:
    void SetUp() override {
        FightFlowFixture::SetUp();
        RegisterDeveloperTemplates();
        Fight::Package::SetScreenFactory(&Fight::MakeEngineScreen);
        // An empty scene, so that the return to the main menu has something to load.
        Engine::SceneManager::RegisterScene("MainMenu", [] {});
        PreloadAll();
        auto* go = Engine::GameObject::Create("Panel");
        panel = go->AddComponent<NetworkPlayPanel>();
        // One object stands for both sides and starts inactive, so finding it active later shows
        // that a button woke it.
        side = Engine::GameObject::Create("Side", &go->transform());
        side->SetActive(false);
        panel->hostSide = side;
        panel->clientSide = side;
    }
    NetworkPlayPanel* panel = nullptr;
    Engine::GameObject* side = nullptr;
};

TEST_F(NetworkPlayPanelTest, APreparedFightNamesItsTwoPicks) {
    const struct {
        bool host;
        int player1, player2;
    } cases[] = {{true, 0, 1}, {false, 1, 0}};
    for (const auto& c : cases) {
        // Reset to an id no fighter has, so the picks of the previous case cannot satisfy the
        // checks.
        FighterPicks::player1CharacterID = FighterPicks::player2CharacterID = -1;
        c.host ? panel->PrepareHostFight() : panel->PrepareClientFight();
        EXPECT_EQ(FighterPicks::player1CharacterID, c.player1);
        EXPECT_EQ(FighterPicks::player2CharacterID, c.player2);
        ASSERT_NE(fights->PlayerGameCharacter(), nullptr);
        // The fight manager's player is player 1's fighter in both cases: 0 for the host, 1 for
        // the client.
        EXPECT_EQ(fights->PlayerGameCharacter()->Identifier(), c.player1);
        EXPECT_EQ(game->gameMode, PlayMode::Versus);
    }
}

TEST_F(NetworkPlayPanelTest, AWokenSideFightsOnlineOnThePairingsScreens) {
    for (const bool host : {true, false}) {
        SCOPED_TRACE(host ? "host" : "client");
        if (!host) {
            // The second pass needs a fresh panel and configuration, so the fixture is rebuilt by
            // hand within the test.
            TearDown();
            SetUp();
        }
        panel->PrepareHostFight();
        // Set to the opposite of what is expected, so the check below passes only if the button
        // wrote it.
        game->isNetworkHost = !host;
        host ? panel->HostButton() : panel->JoinButton();
        EXPECT_TRUE(side->activeSelf());
        EXPECT_EQ(game->gameMode, PlayMode::Online);
        EXPECT_EQ(game->isNetworkHost, host);
        auto config = Fight::Package::Config();
        EXPECT_TRUE(config->networkOptions.characterSelection);

        // The selection screen launches the fight: the first two records, the first stage,
        // both sides human.
        config->p2CPUControl = true;
        auto* selection = Fight::Package::ShowScreen(Fight::ScreenKind::CharacterSelection);
        EXPECT_NE(dynamic_cast<CustomCharacterSelectionScreen*>(selection), nullptr);
        Frames(2);
        EXPECT_TRUE(Fight::Package::IsGameRunning());
        EXPECT_EQ(Fight::Package::GetPlayer1(), config->characters[0]);
        EXPECT_EQ(Fight::Package::GetPlayer2(), config->characters[1]);
        EXPECT_EQ(Fight::Package::GetStage(), config->stages[0]);
        EXPECT_FALSE(Fight::Package::IsCPU(1));
        // p2CPUControl was set to true above, so false here shows that the launch cleared it.
        EXPECT_FALSE(Fight::Package::IsCPU(2));

        // A lost connection goes back to the main menu.
        Fight::Package::ConnectionLost();
        EXPECT_NE(dynamic_cast<CustomConnectionLostScreen*>(Fight::Package::CurrentScreen()),
                  nullptr);
        Frames(1);
        EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");

        // Loading the main menu has removed the panel, and with it the pairing's selection switch
        // and screen names.
        EXPECT_FALSE(config->networkOptions.characterSelection);
        EXPECT_EQ(config->guiOptions.characterSelectionScreen, "CharacterSelectionScreen");
        EXPECT_EQ(config->guiOptions.connectionLostScreen, "ConnectionLostScreen");
    }
}

}  // namespace
