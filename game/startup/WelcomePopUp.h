#pragma once

#include "game/navigation/Popup.h"

// Greets a new player once; the base accept and close buttons serve it.
class WelcomePopUp : public Popup {
public:
    static constexpr TemplateAttribute Template{"WelcomePopUp"};
};
