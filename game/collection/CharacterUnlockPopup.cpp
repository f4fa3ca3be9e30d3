/*
 * Sells one fighter for gems. The same check of gems and ownership sets the buy button and is run
 * again at the press. A purchase then pays, unlocks the fighter, looks at the collector
 * achievements and saves, in that order, so that the save comes after both changes.
 */
#include "game/collection/CharacterUnlockPopup.h"

#include "game/collection/CollectionCharacterPopUp.h"
#include "game/core/GameManager.h"
#include "services/identity/IdentityManager.h"

bool CharacterUnlockPopup::CanBuy() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return false;
    // A fighter already held would be paid for and gain nothing.
    const SavedData& data = game->savedData();
    return data.dragonSouls >= kPrice && !data.IsCharacterUnlocked(characterIdentifier);
}

void CharacterUnlockPopup::Awake() {
    Popup::Awake();
    if (Engine::Button* button = inGameBuyButton.Get())
        button->interactable = CanBuy();
}

// The answer depends on the fighter, so the button set in Awake is worked out again here.
void CharacterUnlockPopup::SetCharacterIdentifier(int value) {
    characterIdentifier = value;
    if (Engine::Button* button = inGameBuyButton.Get())
        button->interactable = CanBuy();
}

void CharacterUnlockPopup::InGameBuyAction() {
    // Checked again at the press: the gems may have gone since the popup opened.
    if (!CanBuy()) {
        Engine::Log::Warning(
            "CharacterUnlockPopup: too few gems, or the fighter is held already; nothing bought");
        if (Engine::Button* button = inGameBuyButton.Get())
            button->interactable = false;
        return;
    }
    if (!GameManager::Instance()->savedData().PayGems(kPrice))
        return;
    UnlockCharacter();
    Close();
}

void CharacterUnlockPopup::UnlockCharacter() {
    GameManager* game = GameManager::Instance();
    // Level 0 is owned but face down; the collection's popup then asks 10 gems to flip it.
    game->savedData().UnlockCharacter(characterIdentifier, 0);
    CollectionCharacterPopUp::CheckHeroAchievement();
    if (auto* identity = TesmaroSystem::IdentityManager::Instance())
        identity->Save(game->SharedSavedData());
}
