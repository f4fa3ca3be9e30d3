#pragma once

#include "platform/engine/Engine.h"
#include "ui/Popup.h"

// Create a game or join one; its choice goes to whoever listens.
class OnlineModePopup : public Popup {
public:
    Engine::Event<> OnCreateGameRequest;
    Engine::Event<> OnJoinToGameRequest;

    void CreateGameButtonAction();
    void JoinToGameButtonAction();
};
