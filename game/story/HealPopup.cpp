/*
 * Copies the fighter's record first, so it is kept without a card.
 */
#include "game/story/HealPopup.h"

void HealPopup::SetCharacterData(const GameCharacter& data) {
    characterData = data;
    if (CharacterCard* card = characterCard.Get())
        card->UpdateFromCharacterIdentifier(data.Identifier());
}
