/*
 * Asks for as many identifiers as there are cards beneath it and deals them out in order, once, on
 * waking. Without a catalogue it returns before touching the cards.
 */
#include "game/collection/CardRandomizer.h"

#include "foundation/system/collections/IListExtensions.h"
#include "game/collection/CharacterCard.h"
#include "game/content/CharacterManager.h"
#include "game/core/GameManager.h"

void CardRandomizer::Awake() {
    const std::vector<CharacterCard*> cards = GetComponentsInChildren<CharacterCard>(true);
    CharacterManager* catalogue = GameManager::Instance()->Get<CharacterManager>();
    if (catalogue == nullptr)
        return;
    const std::vector<int> drawn = Extensions::System::Colections::RandomSubset(
        catalogue->GetAllIdentifiers(), static_cast<std::int32_t>(cards.size()));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        cards[i]->SetInteractable(false);
        // If fewer identifiers than cards come back, the surplus cards are still made
        // non-interactable but keep their existing content.
        if (i < drawn.size())
            cards[i]->UpdateFromCharacterIdentifier(drawn[i]);
    }
}
