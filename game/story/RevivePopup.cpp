/*
 * Disables the card on waking, after the base popup's own Awake, and keeps a copy of the fighter's
 * record.
 */
#include "game/story/RevivePopup.h"

void RevivePopup::Awake() {
    Popup::Awake();
    if (CharacterCard* card = characterCard.Get())
        card->SetInteractable(false);
}

void RevivePopup::SetCharacterData(const GameCharacter& data) {
    characterData = data;
    if (CharacterCard* card = characterCard.Get())
        card->UpdateFromCharacterIdentifier(data.Identifier());
}
