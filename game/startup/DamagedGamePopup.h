#pragma once

#include "game/navigation/Popup.h"

// Tells the player that the stored game cannot be read and asks what to do: start a new game
// (the damaged one is kept beside it under a new name) or try the load again.
class DamagedGamePopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"DamagedGamePopup"};

    // The player chose the new game (the accept button); otherwise the popup closed for a retry.
    bool NewGameChosen() const { return newGameChosen; }

protected:
    void AcceptingAction() override { newGameChosen = true; }

private:
    bool newGameChosen = false;
};
