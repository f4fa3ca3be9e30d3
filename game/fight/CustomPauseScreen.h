#pragma once

#include "game/navigation/Popup.h"
#include "platform/fight/EngineScreens.h"

// The package's pause screen shows the game's pause popup instead, once at a time.
class CustomPauseScreen : public Fight::PauseScreenComponent {
public:
    void OnShow() override;
    void OnDestroy() override;

private:
    void Popup_OnPopupClose() {}
};
