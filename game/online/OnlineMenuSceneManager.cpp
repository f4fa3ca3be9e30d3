/*
 * Drives the online menu from pairing to fight request. Awake starts the host or client side
 * according to isNetworkHost, subscribes to the screens and the fight manager, and opens the
 * waiting screen with its clock running. A connection leads to the character pick; the picks go to
 * GameHost or GameClient, whose ready-sent event starts a routine that waits for the other side's
 * ready flag. Once both sides are ready, RequestFight passes the pair to FightManager, and its
 * answer either loads the next scene or shows an error. Cancel, time-out, a lost connection and a
 * failed preparation lead to ReturnToMainMenu, which stops both sides first.
 */
#include "game/online/OnlineMenuSceneManager.h"

#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/core/LeaveForMainMenu.h"
#include "game/fight/FightManager.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/online/GameClient.h"
#include "game/online/GameHost.h"
#include "game/online/SyncScreen.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/pick/StagePickScreen.h"

using Engine::Log;

namespace {

// Null when either the game manager or its fight manager is missing, so callers test the result
// before use.
FightManager* Fights() {
    GameManager* gm = GameManager::Instance();
    return gm != nullptr ? gm->Get<FightManager>() : nullptr;
}

}  // namespace

// The network side is set up before the screens, and each later block tolerates a missing screen
// or manager by leaving out its subscriptions.
void OnlineMenuSceneManager::Awake() {
    InitializeNetworkAdapter();

    ScreenManager* screens = ScreenManager::Instance();
    if (screens != nullptr)
        syncScreen = screens->GetScreenOfType<SyncScreen>();
    if (SyncScreen* sync = syncScreen.Get()) {
        sync->OnSyncCancel.Add(this, &OnlineMenuSceneManager::SyncScreen_OnSyncCancel);
        sync->OnSyncTimeOut.Add(this, &OnlineMenuSceneManager::SyncScreen_OnSyncTimeOut);
        sync->onlineMenu = this;
    }

    if (screens != nullptr)
        if (auto* pick = screens->GetScreenOfType<CharacterPickScreen>()) {
            pick->OnBackButtonPress.Add(
                this, &OnlineMenuSceneManager::CharacterPickScreen_OnBackButtonPress);
            pick->OnContinueButtonPress.Add(
                this, &OnlineMenuSceneManager::CharacterPickScreen_OnContinueButtonPress);
        }

    // syncScreen is filled from screens above, so a live reference here means that screens is not
    // null. The clock covers the search for the other device; OnConnected stops it.
    if (SyncScreen* sync = syncScreen.Get()) {
        screens->SetInitialScreen<SyncScreen>();
        sync->SetTitleText(Localization::GetString("OnlineMenu.Searching"));
        sync->StartTimeOut();
    }

    if (FightManager* fights = Fights()) {
        fights->OnFightPreparationReady.Add(this,
                                            &OnlineMenuSceneManager::OnFightPreparationReadied);
        fights->OnFightPreparationFail.Add(this, &OnlineMenuSceneManager::OnFightPreparationFailed);
    }
}

// The host, the client and the fight manager are fetched from the game manager, not created by
// this controller, so their events could otherwise still call into it after its destruction.
void OnlineMenuSceneManager::OnDestroy() {
    if (GameManager::Instance() == nullptr)
        return;
    if (FightManager* fights = Fights()) {
        fights->OnFightPreparationReady.Remove(this,
                                               &OnlineMenuSceneManager::OnFightPreparationReadied);
        fights->OnFightPreparationFail.Remove(this,
                                              &OnlineMenuSceneManager::OnFightPreparationFailed);
    }
    // Both sides are unsubscribed whatever the role was. The connection and ready-received
    // handlers were added only for the role that InitializeNetworkAdapter chose, so for the other
    // side these removals concern handlers that were not added.
    if (GameHost* host = gameHost.Get()) {
        host->OnClientConnected.Remove(this, &OnlineMenuSceneManager::GameHost_OnClientConnected);
        host->OnClientDisconnected.Remove(this,
                                          &OnlineMenuSceneManager::GameHost_OnClientDisconnected);
        host->OnClientReady.Remove(this, &OnlineMenuSceneManager::GameHost_OnClientReady);
        host->OnReadyMessageSent.Remove(this, &OnlineMenuSceneManager::GameHost_OnReadyMessageSent);
    }
    if (GameClient* client = gameClient.Get()) {
        client->OnHostConnect.Remove(this, &OnlineMenuSceneManager::GameClient_OnHostConnect);
        client->OnHostDisconnect.Remove(this, &OnlineMenuSceneManager::GameClient_OnHostDisconnect);
        client->OnHostReady.Remove(this, &OnlineMenuSceneManager::GameClient_OnHostReadyReceive);
        client->OnReadyMessageSent.Remove(this,
                                          &OnlineMenuSceneManager::GameClient_OnReadyMessageSent);
    }
}

// Fills both references, but initializes only the side that isNetworkHost names. The flag has to
// be set before this scene object awakes, because the role is chosen here once.
void OnlineMenuSceneManager::InitializeNetworkAdapter() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr)
        return;
    gameHost = gm->Get<GameHost>();
    gameClient = gm->Get<GameClient>();
    // Either side's ready send starts the wait for the other one, whichever role this visit has.
    if (GameHost* host = gameHost.Get()) {
        host->onlineMenu = this;
        host->OnReadyMessageSent.Add(this, &OnlineMenuSceneManager::GameHost_OnReadyMessageSent);
    }
    if (GameClient* client = gameClient.Get()) {
        client->onlineMenu = this;
        client->OnReadyMessageSent.Add(this,
                                       &OnlineMenuSceneManager::GameClient_OnReadyMessageSent);
    }
    if (gm->isNetworkHost)
        InitializeHost();
    else
        InitializeClient();
}

void OnlineMenuSceneManager::InitializeHost() {
    GameHost* host = gameHost.Get();
    if (host == nullptr)
        return;
    host->Initialize();
    Log::Info("Host initialized.");
    host->OnClientConnected.Add(this, &OnlineMenuSceneManager::GameHost_OnClientConnected);
    host->OnClientDisconnected.Add(this, &OnlineMenuSceneManager::GameHost_OnClientDisconnected);
    host->OnClientReady.Add(this, &OnlineMenuSceneManager::GameHost_OnClientReady);
}

void OnlineMenuSceneManager::InitializeClient() {
    GameClient* client = gameClient.Get();
    if (client == nullptr)
        return;
    client->Initialize();
    Log::Info("Client initialized.");
    client->OnHostConnect.Add(this, &OnlineMenuSceneManager::GameClient_OnHostConnect);
    client->OnHostDisconnect.Add(this, &OnlineMenuSceneManager::GameClient_OnHostDisconnect);
    client->OnHostReady.Add(this, &OnlineMenuSceneManager::GameClient_OnHostReadyReceive);
}

// Shared by both roles. The clock must stop here, or the search time-out would later end a pairing
// that has already succeeded.
void OnlineMenuSceneManager::OnConnected() {
    if (SyncScreen* sync = syncScreen.Get()) {
        sync->SetTitleText("");
        sync->StopTimeOut();
    }
    StartRoutine(StartShowingCharacterPick());
}

Engine::Routine OnlineMenuSceneManager::StartShowingCharacterPick() {
    // A switch asked for while another runs is dropped; a connection made while the first
    // screen is still coming in must not leave the players on the empty waiting screen.
    while (ScreenManager::Instance() != nullptr && ScreenManager::Instance()->transitioning)
        co_await Engine::NextFrame();
    // The manager is looked up again after the waits because it may have gone in the meantime; the
    // loop above also ends in that case.
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<CharacterPickScreen>();
}

void OnlineMenuSceneManager::GameHost_OnClientConnected() {
    OnConnected();
}
void OnlineMenuSceneManager::GameClient_OnHostConnect() {
    OnConnected();
}

void OnlineMenuSceneManager::GameHost_OnClientDisconnected() {
    NotifyAndReturnToMainMenu(Localization::GetString("Popup.ConnectionLost.Title"),
                              Localization::GetString("Popup.ConnectionLost.Caption"));
}

void OnlineMenuSceneManager::GameClient_OnHostDisconnect() {
    GameHost_OnClientDisconnected();
}

// The flag keeps an early ready message: if the client is ready while the host is still choosing,
// StartWaitingForClient finds it set on its first check and requests the fight without waiting a
// frame.
void OnlineMenuSceneManager::GameHost_OnClientReady() {
    isClientReady = true;
}
void OnlineMenuSceneManager::GameClient_OnHostReadyReceive() {
    isHostReady = true;
}

// The wait begins only after this side's own message is out, so a fight request needs both sides
// to be ready.
void OnlineMenuSceneManager::GameHost_OnReadyMessageSent() {
    StartRoutine(StartWaitingForClient());
}
void OnlineMenuSceneManager::GameClient_OnReadyMessageSent() {
    StartRoutine(StartWaitingForHost());
}

void OnlineMenuSceneManager::SyncScreen_OnSyncCancel() {
    ReturnToMainMenu();
}

void OnlineMenuSceneManager::SyncScreen_OnSyncTimeOut() {
    NotifyAndReturnToMainMenu(kTimeOutTitle, kTimeOutCaption);
}

void OnlineMenuSceneManager::OnFightPreparationFailed(const std::string& message) {
    NotifyAndReturnToMainMenu("Error", message);
}

void OnlineMenuSceneManager::OnFightPreparationReadied() {
    Engine::SceneManager::LoadScene("FenraPreloader");
}

void OnlineMenuSceneManager::CharacterPickScreen_OnBackButtonPress() {}

// The two roles part here. The host only stores its fighter and moves on to the stage pick,
// because its ready message follows the stage choice. The client has no stage to choose, so it
// sends its ready message at once and returns to the waiting screen, this time without a running
// clock.
void OnlineMenuSceneManager::CharacterPickScreen_OnContinueButtonPress(int fighter) {
    GameManager* gm = GameManager::Instance();
    if (gm != nullptr && gm->isNetworkHost) {
        if (GameHost* host = gameHost.Get())
            host->SetLocalCharacterId(fighter);
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->SwitchToScreen<StagePickScreen>();
        return;
    }
    if (GameClient* client = gameClient.Get()) {
        client->SetLocalCharacterId(fighter);
        client->SendReadyMessage();
    }
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<SyncScreen>();
}

// The stage must be set before the ready message is sent, since that message carries a stage
// chosen here in place of a drawn one.
void OnlineMenuSceneManager::StagePickScreen_OnStageWasSelected(int, int stage) {
    if (GameHost* host = gameHost.Get()) {
        host->SetStageId(stage);
        host->SendReadyMessage();
    }
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<SyncScreen>();
}

// Nothing has been sent on this path yet, so the host may pick again; the next pick overwrites the
// stored fighter.
void OnlineMenuSceneManager::StagePickScreen_OnBackButtonPress() {
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<CharacterPickScreen>();
}

void OnlineMenuSceneManager::Popup_OnNegativeResponse() {
    ReturnToMainMenu();
}

// Leaves the menu only when the player closes the box, through OnPopupClose; until then the
// pairing side is not deinitialized.
void OnlineMenuSceneManager::NotifyAndReturnToMainMenu(const std::string& title,
                                                       const std::string& caption) {
    PopupManager* popups = PopupManager::Instance();
    MessageBoxPopup* box = popups != nullptr ? popups->ShowPopup<MessageBoxPopup>() : nullptr;
    if (box == nullptr) {
        // Without a box to close the player would be stuck here.
        Log::Warning("The message box cannot be opened; back to the main menu at once.");
        ReturnToMainMenu();
        return;
    }
    box->SetTitleText(title);
    box->SetCaptionText(caption);
    box->SetButtonText(Localization::GetString("UI.Button.Back"));
    box->OnPopupClose.Add(this, &OnlineMenuSceneManager::ReturnToMainMenu);
}

// Both sides are stopped whatever the role, before the scene changes. For the host this may repeat
// an earlier stop, which its Deinitialize allows.
void OnlineMenuSceneManager::ReturnToMainMenu() {
    if (GameHost* host = gameHost.Get())
        host->Deinitialize();
    if (GameClient* client = gameClient.Get())
        client->Deinitialize();
    LoadMainMenuOn(GameScreen::Main);
}

Engine::Routine OnlineMenuSceneManager::StartWaitingForHost() {
    while (!isHostReady)
        co_await Engine::NextFrame();
    GameClient* client = gameClient.Get();
    if (client == nullptr)
        co_return;
    // The host's fighter is player 1 on both devices, so the client passes its remote fighter
    // first. If the host picked 2 and the client 5, the client calls RequestFight(2, 5, stage)
    // with remote 2 and local 5, and the host makes the same call with local 2 and remote 5.
    // Swapping the arguments on one side would make the two devices set up different fights.
    RequestFight(client->RemoteCharacterId(), client->LocalCharacterId(), client->StageId());
}

Engine::Routine OnlineMenuSceneManager::StartWaitingForClient() {
    while (!isClientReady)
        co_await Engine::NextFrame();
    GameHost* host = gameHost.Get();
    if (host == nullptr)
        co_return;
    RequestFight(host->LocalCharacterId(), host->RemoteCharacterId(), host->StageId());
}

// The outcome does not come back from this call but through OnFightPreparationReady or
// OnFightPreparationFail, subscribed in Awake. Without a fight manager the request is dropped.
void OnlineMenuSceneManager::RequestFight(int player1, int player2, int stage) {
    if (FightManager* fights = Fights())
        fights->RequestFight(player1, player2, stage);
}
