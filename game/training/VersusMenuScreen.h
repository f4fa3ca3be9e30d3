#pragma once

#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"

// The versus menu: survival, arcade and back.
class VersusMenuScreen : public BaseScreen {
public:
    Engine::Event<> OnSurvivalButtonPressed;
    Engine::Event<> OnArcadeButtonPressed;
    Engine::Event<> OnBackButtonPressed;

    static constexpr int kSurvivalItem = 0;
    static constexpr int kArcadeItem = 1;
    static constexpr int kBackItem = 2;

    // 0 survival, 1 arcade, anything else back.
    void VersusMenuItemClick(int itemIndex);
};
