#pragma once

#include <string>

#include "platform/engine/Engine.h"

class GameClient;
class GameHost;
class SyncScreen;

// The controller of the online menu: it starts this device's side of the pairing, shows the
// waiting screen while the two devices find each other, and turns the exchanged picks into one
// fight request. Every failure ends in a message box that leads back to the main menu.
class OnlineMenuSceneManager : public Engine::Component {
public:
    bool forceHost = false;
    bool forceClient = false;
    Engine::Ref<GameHost> gameHost;
    Engine::Ref<GameClient> gameClient;
    bool isHostReady = false;
    bool isClientReady = false;

    // Waits for the other side's ready message, then requests the fight (run on this
    // controller; the host's and the client's ready sends start them through their events).
    Engine::Routine StartWaitingForHost();
    Engine::Routine StartWaitingForClient();

    // Handlers of screens and popups that scene data may bind.
    void CharacterPickScreen_OnBackButtonPress();
    void CharacterPickScreen_OnContinueButtonPress(int fighter);
    void StagePickScreen_OnStageWasSelected(int foe, int stage);
    void StagePickScreen_OnBackButtonPress();
    void Popup_OnNegativeResponse();
    void OnFightPreparationReadied();
    void OnFightPreparationFailed(const std::string& message);

    static constexpr const char* kTimeOutTitle = "Time out error";
    static constexpr const char* kTimeOutCaption = "The waiting time has been exceeded.";

    void Awake() override;
    void OnDestroy() override;

private:
    bool IsModeForced() const { return forceHost || forceClient; }

    void InitializeNetworkAdapter();
    void InitializeHost();
    void InitializeClient();

    void GameHost_OnClientConnected();
    void GameHost_OnClientDisconnected();
    void GameHost_OnClientReady();
    void GameHost_OnReadyMessageSent();
    void GameClient_OnHostConnect();
    void GameClient_OnHostDisconnect();
    void GameClient_OnHostReadyReceive();
    void GameClient_OnReadyMessageSent();
    void SyncScreen_OnSyncCancel();
    void SyncScreen_OnSyncTimeOut();

    void OnConnected();
    Engine::Routine StartShowingCharacterPick();
    void NotifyAndReturnToMainMenu(const std::string& title, const std::string& caption);
    void ReturnToMainMenu();
    void RequestFight(int player1, int player2, int stage);

    Engine::Ref<SyncScreen> syncScreen;
};
