#pragma once

#include "game/navigation/Popup.h"
#include "platform/ui/Selectable.h"

// Buys a fighter for the collection with gems; it arrives face down.
class CharacterUnlockPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"CharacterUnlockPopup"};
    static constexpr int kPrice = 750;

    Engine::Ref<Engine::Button> inGameBuyButton;

    int CharacterIdentifier() const { return characterIdentifier; }
    void SetCharacterIdentifier(int value);

    // Pays and unlocks, when the gems still suffice and the fighter is not held yet.
    void InGameBuyAction();

protected:
    void Awake() override;

private:
    bool CanBuy();
    void UnlockCharacter();

    int characterIdentifier = 0;
};
