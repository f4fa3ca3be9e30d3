/*
 * Drives local-network pairing through its whole course: choosing a role, searching, connecting,
 * exchanging ready messages, starting the fight and leaving. One GameManager owns both a GameHost
 * and a GameClient, so a test opens the menu in one role and lets the other object play the remote
 * device over loopback. Network results are awaited by running frames until a condition holds,
 * while time limits and screen changes are passed with simulated time. A pairing test therefore
 * calls Open, starts the peer, waits for the connection, and only then acts and checks boxes,
 * flags and the active scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/content/GameCharacter.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/fight/FightManager.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/online/CustomNetworkDiscovery.h"
#include "game/online/GameClient.h"
#include "game/online/GameHost.h"
#include "game/online/LanSettings.h"
#include "game/online/OnlineMenuSceneManager.h"
#include "game/online/SelectClientHostPopUp.h"
#include "game/online/SyncScreen.h"
#include "game/pick/CharacterPickScreen.h"
#include "platform/net/NetTestSupport.h"
#include "platform/net/NetworkClient.h"
#include "scenes/OnlineMenuScene.h"
#include "support/GameFixture.h"

namespace {

using Engine::Net::IntegerMessage;

class OnlineMenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LanSettings& lan = LanSettings::Current();
        // Loopback addresses keep both discovery and game traffic on this machine.
        lan.broadcastAddress = "127.0.0.1";
        lan.discoveryListenAddress = "127.0.0.1";
        // Port 0 lets the system choose a free port, so the peer helpers below must read the real
        // ones back through LocalPort() and ListeningPort().
        lan.discoveryPort = 0;
        lan.serverListenAddress = "127.0.0.1";
        lan.serverPort = 0;
        Localization::Initialize();
        // Titles and captions are compared word for word, so the language has to be fixed.
        Localization::SetCurrentLanguage("en");
        RegisterOnlineMenuScene();
        // These two scenes build nothing; the tests check only the name of the scene they land in.
        Engine::SceneManager::RegisterScene("MainMenu", [] {});
        Engine::SceneManager::RegisterScene("FenraPreloader", [] {});
        gm = GameManager::Instance();
        host = gm->Get<GameHost>();
        client = gm->Get<GameClient>();
    }

    // Opens the online menu in a role and lets its screen manager show the first screen.
    void Open(bool asHost) {
        // Mode and role go in before the load, because the menu starts the matching side by itself
        // while it opens.
        gm->gameMode = PlayMode::Online;
        gm->isNetworkHost = asHost;
        Engine::SceneManager::LoadScene("OnlineMenu");
        Frames(3);
        menu = Engine::FindObjectOfType<OnlineMenuSceneManager>();
        sync = ScreenManager::Instance()->GetScreenOfType<SyncScreen>();
        // ASSERT_* only compiles in a function returning void, so menu and sync reach the tests as
        // members instead of a return value.
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(sync, nullptr);
    }

    // The other device, played by this game manager's other side.
    void StartPeerClient() {
        // Open(true) started the host's discovery before the client had a port. The client
        // therefore starts first, and discovery is stopped, aimed at the client's port and started
        // again as server.
        client->Initialize();
        host->Discovery()->StopBroadcast();
        host->Discovery()->settings.port = client->Discovery()->LocalPort();
        host->Discovery()->StartAsServer();
        // The host's listening port was chosen by the system too, so the client is told it
        // directly.
        client->serverPort = host->ListeningPort();
    }
    void StartPeerHost() {
        // Open(false) has already started the client, so its port is known and can be set before
        // Initialize() starts discovery; no restart is needed as in StartPeerClient().
        host->Discovery()->settings.port = client->Discovery()->LocalPort();
        host->Initialize();
        client->serverPort = host->ListeningPort();
    }

    // Runs one frame between checks, so the game keeps handling traffic while the test waits.
    // Callers assert the result, so a wait that gives up fails at the place it was made.
    bool Pump(const std::function<bool()>& done) {
        return NetTest::PumpUntil(done, [this] { Frames(1); });
    }

    // Counts the boxes under the popup canvas, so a second box stacked on the first shows up as 2,
    // which Box() could not tell.
    int OpenBoxes() {
        return static_cast<int>(PopupManager::Instance()
                                    ->childCanvas->GetComponentsInChildren<MessageBoxPopup>()
                                    .size());
    }
    MessageBoxPopup* Box() { return PopupManager::Instance()->GetPopup<MessageBoxPopup>(); }
    // A path that leads nowhere gives false, so asserting the result checks the layout and the
    // press together. The object at the path must carry a Button.
    bool PressIn(Engine::Component* root, const char* path) {
        Engine::Transform* t = root->transform().Find(path);
        return t != nullptr && t->gameObject().GetComponent<Engine::Button>()->Press();
    }
    std::string Scene() { return Engine::SceneManager::ActiveSceneName(); }
    // Looks at both sides whatever the role, so a listener, discovery or connection still running
    // on either one makes it false.
    bool Stopped() {
        return !host->IsListening() && !host->Discovery()->IsRunning() &&
               !client->Discovery()->IsRunning() && !client->IsConnected();
    }

    GameManager* gm = nullptr;
    GameHost* host = nullptr;
    GameClient* client = nullptr;
    // Open() fills these for the scene it has just loaded; after another Open() the earlier
    // objects must no longer be used.
    OnlineMenuSceneManager* menu = nullptr;
    SyncScreen* sync = nullptr;
};

TEST_F(OnlineMenuTest, EachRoleStartsItsSideAndSearches) {
    for (bool asHost : {true, false}) {
        // The capture has to exist before Open(), since the message is logged while the menu
        // starts.
        Engine::LogCapture logged;
        Open(asHost);
        EXPECT_TRUE(logged.Contains(asHost ? "Host initialized." : "Client initialized."));
        // Exactly one side may run: as host, the host listens and its discovery is a server while
        // the client's discovery is idle; as client it is the reverse.
        EXPECT_EQ(host->IsListening(), asHost);
        EXPECT_EQ(host->Discovery()->IsServer(), asHost);
        EXPECT_EQ(client->Discovery()->IsClient(), !asHost);
        EXPECT_TRUE(sync->gameObject().activeSelf());
        EXPECT_EQ(sync->TitleText(), "Searching for a rival on your network...");
        EXPECT_TRUE(sync->timeOutActive);
        EXPECT_EQ(sync->onlineMenu.Get(), menu);
        EXPECT_EQ(host->onlineMenu.Get(), menu);
        EXPECT_EQ(client->onlineMenu.Get(), menu);
        EXPECT_FALSE(menu->isHostReady || menu->isClientReady);
        // Leaving ends the first role's session, so the second pass starts with both sides
        // stopped.
        ASSERT_TRUE(PressIn(sync, "CancelButton"));
        Frames(1);
    }
}

TEST_F(OnlineMenuTest, CancelLeavesAtOnceWithoutABox) {
    Open(true);
    // Set to something other than Main first, so the last check proves that cancelling wrote the
    // value.
    gm->mainMenuInitialScreen = GameScreen::Splash;
    ASSERT_TRUE(PressIn(sync, "CancelButton"));
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(OpenBoxes(), 0);
    EXPECT_TRUE(Stopped());
    EXPECT_EQ(gm->mainMenuInitialScreen, GameScreen::Main);
}

class SyncScreenClockTest : public EngineFixture {};

TEST_F(SyncScreenClockTest, FiresOnceWhenTheCountedTimeExceedsTheLimit) {
    Engine::Runtime& clock = *runtime;
    auto* screen = Engine::GameObject::Create("Sync")->AddComponent<SyncScreen>();
    EXPECT_EQ(screen->timeOut, 15.0f);
    int fired = 0;
    screen->OnSyncTimeOut.Add([&] { ++fired; });
    screen->StartTimeOut();
    // Exactly 15 seconds is not over it yet.
    for (int i = 0; i < 30; ++i)
        clock.Tick(0.5f);
    EXPECT_EQ(fired, 0);
    // Half-second steps add up without rounding error, so the limit is tested right at its edge:
    // 30 steps give 15.0, which does not exceed it, and the 31st gives 15.5, which does.
    clock.Tick(0.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(screen->timeOutActive);
    // Firing also resets the count, which is why the next start needs a full 31 steps again.
    EXPECT_EQ(screen->currentTime, 0);
    // Another 20 seconds is longer than a whole limit, so a clock that kept running would fire
    // again here.
    for (int i = 0; i < 40; ++i)
        clock.Tick(0.5f);
    EXPECT_EQ(fired, 1);
    // Started again it runs afresh; stopped it never fires.
    screen->StartTimeOut();
    for (int i = 0; i < 31; ++i)
        clock.Tick(0.5f);
    EXPECT_EQ(fired, 2);
    screen->StartTimeOut();
    // 10 + 10 seconds would pass the limit of 15, so a third firing would mean the stop had no
    // effect.
    clock.Tick(10.0f);
    screen->StopTimeOut();
    clock.Tick(10.0f);
    EXPECT_EQ(fired, 2);
}

TEST_F(OnlineMenuTest, NoOneWithinTheTimeOutOpensTheTimeOutBox) {
    Open(false);
    // 14.9 and then 15.1 seconds lie on either side of the 15-second limit, with a little room for
    // the frames Open() has already run.
    runtime->RunFor(14.9);
    EXPECT_EQ(OpenBoxes(), 0);
    runtime->RunFor(0.2);
    ASSERT_EQ(OpenBoxes(), 1);
    MessageBoxPopup* box = Box();
    EXPECT_EQ(box->TitleText(), "Time out error");
    EXPECT_EQ(box->CaptionText(), "The waiting time has been exceeded.");
    EXPECT_EQ(box->ButtonText(), "Back");
    // Twice the limit passes with the box open: no second box appears, and the scene stays until
    // the button is pressed.
    runtime->RunFor(30);
    EXPECT_EQ(OpenBoxes(), 1);
    EXPECT_EQ(Scene(), "OnlineMenu");

    ASSERT_TRUE(PressIn(box, "Panel/AcceptButton"));
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(Stopped());
    EXPECT_EQ(gm->mainMenuInitialScreen, GameScreen::Main);
}

TEST_F(OnlineMenuTest, AConnectionStopsTheClockAndALostOneOpensTheConnectionLostBox) {
    Open(true);
    StartPeerClient();
    // Both conditions are needed, because the two ends learn of the connection separately: the
    // client reports it itself, while the stopped clock shows that the host's menu has reacted.
    ASSERT_TRUE(Pump([&] { return client->IsConnected() && !sync->timeOutActive; }));
    EXPECT_EQ(sync->TitleText(), "");
    // The players go on to pick their fighters.
    runtime->RunFor(1);
    EXPECT_EQ(ScreenManager::Instance()->currentScreen.Get(),
              ScreenManager::Instance()->GetScreenOfType<CharacterPickScreen>());
    // 20 seconds is beyond the search limit, so a clock still running behind the pick screen would
    // open its box.
    runtime->RunFor(20);
    EXPECT_EQ(OpenBoxes(), 0);

    // Stopping the peer is how the host gets to see the other device leave.
    client->Deinitialize();
    ASSERT_TRUE(Pump([&] { return OpenBoxes() == 1; }));
    MessageBoxPopup* box = Box();
    EXPECT_EQ(box->TitleText(), "Connection lost");
    EXPECT_EQ(box->CaptionText(), "The other device left the fight or went out of range.");
    EXPECT_EQ(box->ButtonText(), "Back");
    ASSERT_TRUE(PressIn(box, "Panel/AcceptButton"));
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(Stopped());
}

TEST_F(OnlineMenuTest, AConnectionDuringAScreenSwitchStillReachesThePick) {
    Open(true);
    ScreenManager* screens = ScreenManager::Instance();
    // The switch puts the screen manager in the middle of a transition, and raising the event by
    // hand makes the connection land exactly there. The move to the pick must not be lost because
    // another switch is still running.
    screens->SwitchToScreen<SyncScreen>();
    ASSERT_TRUE(screens->transitioning);
    host->OnClientConnected.Invoke();
    runtime->RunFor(2);
    EXPECT_EQ(screens->currentScreen.Get(), screens->GetScreenOfType<CharacterPickScreen>());
}

TEST_F(OnlineMenuTest, TheClientLosingItsHostOpensTheConnectionLostBox) {
    Open(false);
    StartPeerHost();
    // Here the stopped clock belongs to the client's own screen, so this waits until the opened
    // menu has noticed the connection.
    ASSERT_TRUE(Pump([&] { return !sync->timeOutActive; }));
    host->Deinitialize();
    ASSERT_TRUE(Pump([&] { return OpenBoxes() == 1; }));
    EXPECT_EQ(Box()->TitleText(), "Connection lost");
}

TEST_F(OnlineMenuTest, AFighterThisDeviceLacksEndsThePairingAsALostConnection) {
    Open(true);
    // A bare network client stands in for the other device because it can send any fighter number,
    // without a GameClient in between.
    Engine::Net::NetworkClient peer;
    peer.Connect("127.0.0.1", host->ListeningPort());
    // This peer is not part of the game manager, so running frames does not serve it; it has to be
    // polled in every round or its messages would not move.
    auto pump = [&](const std::function<bool()>& done) {
        return NetTest::PumpUntil(done, [&] {
            Frames(1);
            peer.Poll();
        });
    };
    ASSERT_TRUE(pump([&] { return peer.IsConnected() && !sync->timeOutActive; }));
    // Opened only after the connection, so the warning found below comes from the message and not
    // from the pairing.
    Engine::LogCapture logged;
    peer.Send(GameHost::kGameDataMessage, IntegerMessage{77});
    ASSERT_TRUE(pump([&] { return OpenBoxes() == 1; }));
    EXPECT_TRUE(logged.Contains(Engine::LogLevel::Warning, "77"));
    // A refused fighter must not count as a ready client, or the host could go on to request a
    // fight with it.
    EXPECT_FALSE(menu->isClientReady);
    EXPECT_EQ(Box()->TitleText(), "Connection lost");
    ASSERT_TRUE(PressIn(Box(), "Panel/AcceptButton"));
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(OnlineMenuTest, ReadyMessagesSetTheReadyFlags) {
    Open(true);
    StartPeerClient();
    ASSERT_TRUE(Pump([&] { return !sync->timeOutActive && client->IsConnected(); }));
    // The ready message carries the fighter's number, so the number has to be set before sending.
    client->SetLocalCharacterId(3);
    client->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return menu->isClientReady; }));
    EXPECT_EQ(host->RemoteCharacterId(), 3);
    // Each side's message sets that side's flag alone; the host has not sent its own yet.
    EXPECT_FALSE(menu->isHostReady);
}

// Both devices request the same fight: host's fighter first, client's second, host's stage.
TEST_F(OnlineMenuTest, TheHostRequestsTheFightAtOnceWhenTheClientWasReadyFirst) {
    Open(true);
    StartPeerClient();
    ASSERT_TRUE(Pump([&] { return !sync->timeOutActive && client->IsConnected(); }));
    client->SetLocalCharacterId(3);
    client->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return menu->isClientReady; }));

    FightManager* fights = gm->Get<FightManager>();
    // A ready client is not enough: the host's fighter and stage are still open.
    ASSERT_FALSE(fights->IsPreparing());
    host->SetLocalCharacterId(12);
    host->SetStageId(2);
    host->SendReadyMessage();
    // Checked without running a frame, because the host requests the fight inside
    // SendReadyMessage() when the client's flag is already set.
    EXPECT_TRUE(fights->IsPreparing());
    // Preparation takes simulated time, and the preloader scene is reached only once it is done;
    // the wait is capped at 30 seconds.
    ASSERT_TRUE(runtime->RunUntil([&] { return Scene() == "FenraPreloader"; }, 30));
    EXPECT_EQ(fights->PlayerGameCharacter()->Identifier(), 12);
    EXPECT_EQ(fights->FoeGameCharacter()->Identifier(), 3);
    ASSERT_NE(fights->stageDefinition, nullptr);
}

TEST_F(OnlineMenuTest, TheClientWaitsForTheHostThenRequestsTheSameFight) {
    Open(false);
    StartPeerHost();
    ASSERT_TRUE(Pump([&] { return !sync->timeOutActive && client->IsConnected(); }));
    FightManager* fights = gm->Get<FightManager>();
    client->SetLocalCharacterId(3);
    client->SendReadyMessage();
    // One second gives a premature request time to show itself before the host is ready.
    runtime->RunFor(1);
    EXPECT_FALSE(fights->IsPreparing());

    host->SetLocalCharacterId(12);
    host->SetStageId(2);
    host->SendReadyMessage();
    // Unlike on the host, the request here depends on a message from the other side, so it has to
    // be waited for.
    ASSERT_TRUE(Pump([&] { return fights->IsPreparing(); }));
    EXPECT_TRUE(menu->isHostReady);
    ASSERT_TRUE(runtime->RunUntil([&] { return Scene() == "FenraPreloader"; }, 30));
    // The order follows the roles and not the device: the client's own fighter 3 is still the foe,
    // and the host's 12 is the player.
    EXPECT_EQ(fights->PlayerGameCharacter()->Identifier(), 12);
    EXPECT_EQ(fights->FoeGameCharacter()->Identifier(), 3);
}

TEST_F(OnlineMenuTest, AFailedPreparationOpensTheErrorBox) {
    Open(true);
    // The event is raised by hand, so no broken stage is needed. The box is expected before the
    // next frame, as the handler opens it directly.
    gm->Get<FightManager>()->OnFightPreparationFail.Invoke("Stage does not exist.");
    ASSERT_EQ(OpenBoxes(), 1);
    EXPECT_EQ(Box()->TitleText(), "Error");
    EXPECT_EQ(Box()->CaptionText(), "Stage does not exist.");
    ASSERT_TRUE(PressIn(Box(), "Panel/AcceptButton"));
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(Stopped());

    // Accepting the box left the menu, so it has to be opened again for its handlers to hear the
    // success event.
    Open(true);
    gm->Get<FightManager>()->OnFightPreparationReady.Invoke();
    Frames(1);
    EXPECT_EQ(Scene(), "FenraPreloader");
}

TEST_F(OnlineMenuTest, ASecondVisitStartsAfresh) {
    Open(true);
    StartPeerClient();
    ASSERT_TRUE(Pump([&] { return !sync->timeOutActive && client->IsConnected(); }));
    client->SetLocalCharacterId(3);
    client->SendReadyMessage();
    ASSERT_TRUE(Pump([&] { return menu->isClientReady; }));
    // Connected, the players are on the pick, whose back button leaves.
    runtime->RunFor(1);
    auto* pick = ScreenManager::Instance()->GetScreenOfType<CharacterPickScreen>();
    ASSERT_TRUE(PressIn(pick, "BackButton"));
    Frames(2);
    ASSERT_EQ(Scene(), "MainMenu");
    // The host and client outlive the scene, so the menu must take its handlers off when it goes;
    // a handler left behind would act on a destroyed menu.
    EXPECT_EQ(host->OnClientConnected.Count(), 0u);
    EXPECT_EQ(client->OnHostConnect.Count(), 0u);
    // Others may listen to the fight manager as well, so the count is kept as a baseline instead
    // of being expected to be zero.
    const std::size_t failHandlers = gm->Get<FightManager>()->OnFightPreparationFail.Count();

    Open(true);
    EXPECT_FALSE(menu->isClientReady);
    // -1 stands for no remote fighter; the 3 from the first visit must not carry over.
    EXPECT_EQ(host->RemoteCharacterId(), -1);
    // One handler and not two: a leftover from the first visit would make every event run twice.
    EXPECT_EQ(host->OnClientConnected.Count(), 1u);
    EXPECT_EQ(host->OnClientDisconnected.Count(), 1u);
    EXPECT_EQ(host->OnClientReady.Count(), 1u);
    EXPECT_EQ(gm->Get<FightManager>()->OnFightPreparationFail.Count(), failHandlers + 1);
}

TEST_F(OnlineMenuTest, TheRolePopupSetsTheRoleAndOpensTheOnlineMenu) {
    struct Case {
        const char* button;
        bool host;
    } cases[] = {{"Panel/HostButton", true}, {"Panel/JoinButton", false}};
    for (const auto& c : cases) {
        auto* popup = PopupManager::Instance()->ShowPopup<SelectClientHostPopUp>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->transform()
                      .Find("Panel/HostButton/HostButtonLabel")
                      ->gameObject()
                      .GetComponent<Engine::Text>()
                      ->text,
                  "Host");
        // The role is set to the opposite first, so the check after the press proves that the
        // button changed it.
        gm->isNetworkHost = !c.host;
        ASSERT_TRUE(PressIn(popup, c.button));
        EXPECT_TRUE(popup->IsClosing());
        Frames(2);
        EXPECT_EQ(Scene(), "OnlineMenu");
        EXPECT_EQ(gm->isNetworkHost, c.host);
        // Each round starts from the main menu, which is also where the close button is expected
        // to leave the player.
        Engine::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }
    auto* popup = PopupManager::Instance()->ShowPopup<SelectClientHostPopUp>();
    ASSERT_TRUE(PressIn(popup, "Panel/CloseButton"));
    EXPECT_TRUE(popup->IsClosing());
    Frames(2);
    EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
