#pragma once

#include "game/navigation/Popup.h"

// Tells the player that gems have been added.
class ReceivedGemsPopUp : public Popup {
public:
    static constexpr TemplateAttribute Template{"ReceivedGemsPopUp"};

    void AcceptButtonAction() { Close(); }
};
