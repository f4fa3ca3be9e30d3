#pragma once

#include "ui/BaseScreen.h"

// Screens of the main menu whose own menus come later: the scene holds these in their places,
// so the flow into them (and back) already runs.

// Stands where the character pick goes: a title and a way back to the main screen.
class CharacterPickPlaceholderScreen : public BaseScreen {
public:
    Engine::Event<> OnBackButtonPress;

    void BackButtonAction();
};

// Stands where the fight screen goes.
class FightPlaceholderScreen : public BaseScreen {};
