#pragma once

#include "game/navigation/Popup.h"

// Says the network is unreachable; the base accept and close buttons serve it.
class DisconnectedPopUp : public Popup {
public:
    static constexpr TemplateAttribute Template{"DisconnectedPopUp"};
};
