/*
 * These tests run the client and host sides of a network match over real loopback connections,
 * with a bare server or client of the test as the other end. The host's broadcast carries its
 * fighter number; the client loads that fighter and sends back its own number. The host then loads
 * the client's fighter and answers Ready, upon which the client joins. Both sides put the opponent
 * into the second fighter record and rely on a fight having been prepared. Nothing advances unless
 * the fixture's pump runs frames and polls the test's peer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/devtools/CustomClient.h"
#include "game/devtools/CustomHost.h"
#include "game/devtools/SetCharacter.h"
#include "game/online/CustomNetworkDiscovery.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkServer.h"
#include "tests/game/fight/FightFlowSupport.h"
#include "tests/platform/net/NetTestSupport.h"

namespace {

using Engine::Net::IntegerMessage;
using Engine::Net::NetworkMessage;
using Engine::Net::StringMessage;

// A discovery that is told what it heard, and sends nothing.
class HeardDiscovery : public CustomNetworkDiscovery {
public:
    // This passes the text on as if a broadcast had arrived, so no second machine or timing is
    // involved.
    void Hear(const std::string& address, const std::string& data) {
        BroadcastHeard(address, data);
    }
};

class NetworkPlayTest : public FightFlowFixture {
protected:
    void SetUp() override {
        FightFlowFixture::SetUp();
        // Two records are needed because the opponent's fighter is written to index 1.
        auto config = Fight::Package::Config();
        config->characters = {std::make_shared<Fight::CharacterInfo>(),
                              std::make_shared<Fight::CharacterInfo>()};
        config->networkOptions.listenAddress = "127.0.0.1";
        // Port zero asks the system for any free port, so runs do not collide.
        config->networkOptions.port = 0;
    }
    // The fight manager's fighters, as a prepared fight leaves them: Ayla against Borr.
    void PrepareFight() {
        PreloadAll();
        // Fighter 0 is the player's and fighter 1 the foe. Later checks use other fighters, which
        // shows that the foe's record was replaced.
        fights->RequestFight(0, 1, 0);
        ASSERT_NE(fights->PlayerGameCharacter(), nullptr);
    }
    void Pump(const std::function<bool()>& done) {
        ASSERT_TRUE(NetTest::PumpUntil(done, [this] { Poll(); }));
    }
    void PumpFor(int ms) {
        NetTest::PumpFor([this] { Poll(); }, std::chrono::milliseconds(ms));
    }
    // One step runs a game frame and then polls whichever peer the test has made, so both ends of
    // the connection move forward in turn.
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
        hostPeer->Listen(0, "127.0.0.1");
        // What arrives here are the fighter numbers sent by the client, kept in order so that
        // duplicates show.
        hostPeer->RegisterHandler(CustomClient::kGameDataMessage, [this](const NetworkMessage& m) {
            if (auto i = m.ReadMessage<IntegerMessage>())
                integers.push_back(i->value);
        });
        auto* go = Engine::GameObject::Create("Client");
        discovery = go->AddComponent<HeardDiscovery>();
        discovery->settings.listenAddress = "127.0.0.1";
        discovery->settings.port = 0;
        // The object is inactive while the client is added, which holds back its start until the
        // port is set.
        go->SetActive(false);
        auto* client = go->AddComponent<CustomClient>();
        // The server listens on a port picked by the system, so the client has to be told the
        // actual number.
        client->serverPort = hostPeer->Port();
        go->SetActive(true);
        return client;
    }
    void HostSays(const std::string& text) {
        hostPeer->SendToAll(CustomClient::kGameDataMessage, StringMessage{text});
    }

    std::unique_ptr<Engine::Net::NetworkServer> hostPeer;
    std::unique_ptr<Engine::Net::NetworkClient> clientPeer;
    HeardDiscovery* discovery = nullptr;
    std::vector<int> integers;
    Engine::LogCapture log;
};

// The model, avatar and portrait come from the fighter, with one portrait used for both picture
// sizes. Name and life points keep the values set above.
TEST_F(NetworkPlayTest, SetCharacterCopiesTheModelAvatarAndPortraitOnly) {
    PreloadAll();
    Fight::CharacterInfo record;
    record.characterName = "kept";
    record.lifePoints = 777;
    SetCharacter(record, characters->GetCharacter(0));
    EXPECT_EQ(record.characterTemplate, Fight::AssetRef::Of(definitions[0]->characterTemplate));
    EXPECT_EQ(record.avatar, Fight::AssetRef::Of(definitions[0]->avatar));
    EXPECT_EQ(record.profilePictureSmall, Fight::AssetRef::Of(portraits[0]->texture));
    EXPECT_EQ(record.profilePictureBig, record.profilePictureSmall);
    EXPECT_EQ(record.characterName, "kept");
    EXPECT_EQ(record.lifePoints, 777);
}

TEST_F(NetworkPlayTest, SeveralBroadcastsBeforeTheConnectionGiveOneJoin) {
    PrepareFight();
    CustomClient* client = MakeClient();
    for (int i = 0; i < 3; ++i)
        discovery->Hear("127.0.0.1", "2");
    // Connecting and loading the host's fighter run side by side, so both are awaited before the
    // client's own number can be expected.
    Pump([&] { return client->connectedToHost && client->hostCharacterIsLoaded; });
    Pump([&] { return integers.size() == 1; });
    // Ready is sent only after the number has arrived, as a real host would do.
    HostSays("Ready");
    Pump([&] { return client->JoinsStarted() > 0; });
    // The extra time gives a second number or a second join the chance to show up.
    PumpFor(100);
    EXPECT_EQ(integers, std::vector<int>{0});  // the player's own fighter, once
    EXPECT_EQ(client->JoinsStarted(), 1);
    EXPECT_EQ(hostPeer->Connections().size(), 1u);
    EXPECT_EQ(Fight::Package::Role(), Fight::NetworkRole::Client);
    // The host's fighter, not the prepared foe, is the second record.
    EXPECT_EQ(Fight::Package::Config()->characters[1]->avatar,
              Fight::AssetRef::Of(definitions[2]->avatar));
}

// The text cannot be read as a number, so the fighter id stays at -1. The connection still comes
// about, but without a loaded host fighter the client neither sends its number nor joins.
TEST_F(NetworkPlayTest, ABroadcastThatIsNotANumberStartsNoDownloadAndTheClientWaits) {
    PrepareFight();
    CustomClient* client = MakeClient();
    discovery->Hear("127.0.0.1", "abc");
    EXPECT_EQ(client->hostCharacterId, -1);
    Pump([&] { return client->connectedToHost; });
    PumpFor(100);
    EXPECT_FALSE(client->hostCharacterIsLoaded);
    EXPECT_TRUE(integers.empty());
    EXPECT_EQ(client->JoinsStarted(), 0);
}

// Letter case is ignored, but the whole text has to match: an added exclamation mark or an empty
// text does not count.
TEST_F(NetworkPlayTest, TheHostsReadyCountsInAnyLetterCase) {
    PrepareFight();
    const struct {
        const char* text;
        bool ready;
    } cases[] = {{"Ready", true}, {"ready", true}, {"READY", true}, {"Ready!", false}, {"", false}};
    for (const auto& c : cases) {
        CustomClient* client = MakeClient();
        discovery->Hear("127.0.0.1", "1");
        Pump([&] { return client->connectedToHost; });
        HostSays(c.text);
        PumpFor(50);
        EXPECT_EQ(client->hostIsReady, c.ready) << c.text;
        // The client and then its server are removed, so the next case starts with a new
        // connection and no readiness left from this one.
        Engine::DestroyImmediate(&client->gameObject());
        hostPeer.reset();
    }
}

TEST_F(NetworkPlayTest, AClientWithNoPreparedFightLogsAndDoesNotJoin) {
    // Only fighter 2, the one the host announces, is loaded, and no fight is requested. The client
    // therefore gets as far as loading the opponent, then finds no fighter of its own to send.
    Preload(2);
    CustomClient* client = MakeClient();
    discovery->Hear("127.0.0.1", "2");
    Pump([&] { return client->connectedToHost && client->hostCharacterIsLoaded; });
    HostSays("Ready");
    PumpFor(100);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Client error] No fight has been prepared"));
    EXPECT_TRUE(integers.empty());
    EXPECT_EQ(client->JoinsStarted(), 0);
    // The role stays unset, so the failed attempt leaves no half-started network fight.
    EXPECT_EQ(Fight::Package::Role(), Fight::NetworkRole::None);
}

// Here the roles are swapped: the game's host is under test and the fixture's bare client plays
// the other player.
class NetworkHostTest : public NetworkPlayTest {
protected:
    CustomHost* MakeHost() {
        auto* go = Engine::GameObject::Create("Host");
        auto* discovery = go->AddComponent<CustomNetworkDiscovery>();
        discovery->settings.address = "127.0.0.1";
        discovery->settings.listenAddress = "127.0.0.1";
        discovery->settings.port = 9;  // nobody listens: the test's peer connects directly
        // As with the client, the object stays inactive until its port and address are set, since
        // the host starts listening once active.
        go->SetActive(false);
        auto* host = go->AddComponent<CustomHost>();
        host->serverPort = 0;
        host->listenAddress = "127.0.0.1";
        go->SetActive(true);
        return host;
    }
    void Connect(CustomHost* host) {
        clientPeer = std::make_unique<Engine::Net::NetworkClient>();
        // The handler is in place before connecting, so a text sent early would not be missed.
        clientPeer->RegisterHandler(CustomHost::kGameDataMessage, [this](const NetworkMessage& m) {
            if (auto s = m.ReadMessage<StringMessage>())
                texts.push_back(s->value);
        });
        // The host was given port zero, so the peer has to ask for the port it really listens on.
        clientPeer->Connect("127.0.0.1", host->ListeningPort());
        Pump([&] { return clientPeer->IsConnected(); });
    }
    std::vector<std::string> texts;
};

TEST_F(NetworkHostTest, TheClientsFighterBecomesTheSecondRecordThenReady) {
    PrepareFight();
    CustomHost* host = MakeHost();
    ASSERT_NE(host->ListeningPort(), 0);
    // The broadcast text is the player's fighter number from the prepared fight.
    EXPECT_EQ(host->networkDiscovery->settings.data, "0");
    Connect(host);
    clientPeer->Send(CustomHost::kGameDataMessage, IntegerMessage{3});
    // Ready marks the end of the exchange: by then fighter 3 must have been loaded and written
    // over the prepared foe in the second record.
    Pump([&] { return !texts.empty(); });
    EXPECT_EQ(texts, std::vector<std::string>{"Ready"});
    EXPECT_EQ(host->clientCharacterId, 3);
    EXPECT_EQ(Fight::Package::Config()->characters[1]->avatar,
              Fight::AssetRef::Of(definitions[3]->avatar));
}

TEST_F(NetworkHostTest, AFailedDownloadIsOnlyLogged) {
    PrepareFight();
    // Fighter 3 now points to a path with no definition, so the host's download of it fails.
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
    // The pause after the logged error leaves time for a wrong Ready to arrive.
    PumpFor(50);
    EXPECT_TRUE(texts.empty());
}

TEST_F(NetworkHostTest, AnUnknownFighterStartsNoDownload) {
    PrepareFight();
    CustomHost* host = MakeHost();
    Connect(host);
    clientPeer->Send(CustomHost::kGameDataMessage, IntegerMessage{42});
    PumpFor(100);
    // The number is kept as received even though no such fighter exists. No download starts, so
    // the client is never told Ready.
    EXPECT_EQ(host->clientCharacterId, 42);
    EXPECT_TRUE(texts.empty());
}

}  // namespace
