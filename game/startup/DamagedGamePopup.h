#pragma once

#include "game/navigation/Popup.h"

// Tells the player that the stored game cannot be read and asks what to do: start a new game
// (the damaged one is kept beside it under a new name) or try the load again. Where the storage
// cannot set the damaged game aside, only the retry is offered.
class DamagedGamePopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"DamagedGamePopup"};

    // The caption that offers the new game, and the one shown where none can be offered.
    Engine::Ref<Engine::GameObject> newGameCaption;
    Engine::Ref<Engine::GameObject> retryOnlyCaption;

    // The player chose the new game (the accept button); otherwise the popup closed for a retry.
    bool NewGameChosen() const { return newGameChosen; }
    // Shows or hides the new game: its button and the caption that speaks of it.
    void OfferNewGame(bool offer);

protected:
    void AcceptingAction() override { newGameChosen = true; }

private:
    bool newGameChosen = false;
};
