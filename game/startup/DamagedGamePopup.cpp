/*
 * Shows the accept button and the new-game caption together, or the retry-only caption in their
 * place, skipping references that are unset.
 */
#include "game/startup/DamagedGamePopup.h"

#include "platform/ui/Selectable.h"

void DamagedGamePopup::OfferNewGame(bool offer) {
    if (Engine::Button* button = acceptButton.Get())
        button->gameObject().SetActive(offer);
    if (Engine::GameObject* caption = newGameCaption.Get())
        caption->SetActive(offer);
    if (Engine::GameObject* caption = retryOnlyCaption.Get())
        caption->SetActive(!offer);
}
