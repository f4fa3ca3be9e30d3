#pragma once

#include "game/navigation/Popup.h"

// Asks whether this device hosts the local-network fight or joins one, then opens the online
// menu in that role.
class SelectClientHostPopUp : public Popup {
public:
    static constexpr TemplateAttribute Template{"SelectClientHostPopUp"};
    void SelectHost();
    void SelectClient();
    void ClosePanel();
};
