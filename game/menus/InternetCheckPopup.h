#pragma once

#include "game/navigation/Popup.h"

// Asks the player to go online; its retry closes it once the network is reachable.
class InternetCheckPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"InternetCheckPopup"};

    void RetryButtonAction();
};
