/*
 * Passes the identifier to the card, if one is assigned.
 */
#include "game/story/LevelUpPopup.h"

void LevelUpPopup::UpdateCardFromIdentifier(int identifier) {
    if (CharacterCard* card = characterCard.Get())
        card->UpdateFromCharacterIdentifier(identifier);
}
