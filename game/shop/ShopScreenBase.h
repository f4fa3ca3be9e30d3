#pragma once

#include "game/navigation/BaseScreen.h"

// The shop as the popups that lead to it see it: they include this, not the screen, which
// opens some of them.
class ShopScreenBase : public BaseScreen {
public:
    // Selects the gems tab.
    virtual void ShowGems() = 0;
};
