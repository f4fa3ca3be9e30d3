#pragma once

#include <optional>

#include "game/collection/CharacterCard.h"
#include "game/content/GameCharacter.h"
#include "game/navigation/Popup.h"

// Asks whether to heal a fighter of the story; whoever opens it applies the heal on accept.
class HealPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"HealPopup"};

    Engine::Ref<CharacterCard> characterCard;

    // The fighter record; none until set.
    const GameCharacter* CharacterData() const { return characterData ? &*characterData : nullptr; }
    // Stores the record and shows the fighter on the card.
    void SetCharacterData(const GameCharacter& data);

private:
    std::optional<GameCharacter> characterData;
};
