#pragma once

#include "platform/engine/Engine.h"

class GameClient;
class GameHost;

// The controller of the online menu: it starts this device's side of the pairing and turns the
// exchanged picks into one fight request.
class OnlineMenuSceneManager : public Engine::Component {
public:
    bool forceHost = false;
    bool forceClient = false;
    Engine::Ref<GameHost> gameHost;
    Engine::Ref<GameClient> gameClient;
    bool isHostReady = false;
    bool isClientReady = false;

    // Waits for the other side's ready message, then requests the fight (run on this
    // controller; the host's and the client's ready sends start them).
    Engine::Routine StartWaitingForHost();
    Engine::Routine StartWaitingForClient();

private:
    bool IsModeForced() const { return forceHost || forceClient; }
    void RequestFight(int player1, int player2, int stage);
};
