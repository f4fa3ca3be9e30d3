#pragma once

#include "platform/fight/EngineScreens.h"

// The package's connection-lost screen of the older pairing: back to the main menu.
class CustomConnectionLostScreen : public Fight::ConnectionLostScreenComponent {
public:
    static constexpr const char* kMainMenuScene = "MainMenu";

    void OnShow() override;
};
