#pragma once

#include "game/navigation/Popup.h"

// Asks whether to play locally or with the cloud; each answer closes the popup first.
class IdentityModePopup : public Popup {
public:
    Engine::Event<> OnLocalModeRequest;
    Engine::Event<> OnCloudModeRequest;

    void LocalModeButtonAction();
    void CloudModeButtonAction();
};
