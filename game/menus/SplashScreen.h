#pragma once

#include "game/navigation/BaseScreen.h"

// The tap-to-start screen.
class SplashScreen : public BaseScreen {
public:
    Engine::Event<> OnPointerUp;

    // Bound to the tap surface: brings the banner up (for players who have not paid), then
    // tells the scene.
    void PointerUpAction();
};
