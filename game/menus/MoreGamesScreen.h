#pragma once

#include "game/navigation/BaseScreen.h"

// A page of the makers' other games.
class MoreGamesScreen : public BaseScreen {
public:
    Engine::Event<> OnBackButtonPress;

    void BackButtonAction();
};
