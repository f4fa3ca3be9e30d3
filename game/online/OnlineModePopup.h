#pragma once

#include "game/navigation/Popup.h"
#include "platform/engine/Engine.h"

// Create a game or join one; its choice goes to whoever listens.
class OnlineModePopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"OnlineModePopup"};
    Engine::Event<> OnCreateGameRequest;
    Engine::Event<> OnJoinToGameRequest;

    void CreateGameButtonAction();
    void JoinToGameButtonAction();
};
