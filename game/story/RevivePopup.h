#pragma once

#include <optional>

#include "game/collection/CharacterCard.h"
#include "game/content/GameCharacter.h"
#include "game/navigation/Popup.h"

// Asks whether to revive a fallen fighter of the story; whoever opens it applies the revive on
// accept. Its card cannot be pressed.
class RevivePopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"RevivePopup"};

    Engine::Ref<CharacterCard> characterCard;

    const GameCharacter* CharacterData() const { return characterData ? &*characterData : nullptr; }
    void SetCharacterData(const GameCharacter& data);

protected:
    void Awake() override;

private:
    std::optional<GameCharacter> characterData;
};
