#pragma once

#include "game/navigation/Popup.h"

// Asks whether to leave for the main menu: from a paused fight, or from a story screen.
class YesNoPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"YesNoPopup"};
    static constexpr const char* kFightScene = "FenraTrainingRoom";

    // Leaves for the main menu's main screen; a paused fight is resumed first, so the menu does
    // not open with the clock stopped.
    void AcceptButtonAction();
    // Stays: a paused fight goes on.
    void CancelButtonAction();
};
