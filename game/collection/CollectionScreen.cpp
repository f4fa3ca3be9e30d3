/*
 * Builds one slot per fighter of the catalogue, each with an invisible button, a place label and
 * the card itself. A press on a slot opens the card popup with that card's fighter and level. When
 * the popup reports a purchase, the cards read their saved levels again and the slots are renamed
 * to match. The two static events are joined in Awake and left in OnDestroy, so they do not go on
 * calling a destroyed screen.
 */
#include "game/collection/CollectionScreen.h"

#include "foundation/system/StringExtensions.h"
#include "game/collection/CollectionCharacterPopUp.h"
#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/menus/HomeScreen.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void CollectionScreen::Awake() {
    BaseScreen::Awake();
    me = this;
    CharacterCard::OnPress.Add(this, &CollectionScreen::CharacterCard_OnPress);
    CollectionCharacterPopUp::OnLevelBought.Add(
        this, &CollectionScreen::CollectionCharacterPopUp_OnLevelBought);
}

void CollectionScreen::OnDestroy() {
    CharacterCard::OnPress.Remove(this, &CollectionScreen::CharacterCard_OnPress);
    CollectionCharacterPopUp::OnLevelBought.Remove(
        this, &CollectionScreen::CollectionCharacterPopUp_OnLevelBought);
}

void CollectionScreen::Start() {
    CreateCharacterCards();
}

// Does nothing without a catalogue or a holder. Each call adds a full set of slots and removes
// none, so it is meant to run once, from Start.
void CollectionScreen::CreateCharacterCards() {
    CharacterManager* catalogue = GameManager::Instance()->Get<CharacterManager>();
    if (catalogue == nullptr || !characterCardHolder)
        return;
    // Stays null when there is no screen manager or it has no camera; the cards are still made.
    Engine::Camera* camera = nullptr;
    if (ScreenManager* screens = ScreenManager::Instance())
        camera = screens->GetComponentInChildren<Engine::Camera>(true);
    for (const auto& fighter : catalogue->GetAllCharacters()) {
        Engine::GameObject* made = Engine::Resources::Instantiate(characterCardTemplate);
        auto* card = made != nullptr ? made->GetComponentInChildren<CharacterCard>(true) : nullptr;
        // Every fighter uses the same template, so one failure ends the whole loop. The object
        // already made is destroyed first, as it has no parent slot yet.
        if (card == nullptr) {
            if (made != nullptr)
                Engine::Destroy(made);
            Engine::Log::ErrorFormat("CollectionScreen: the card template \"{0}\" makes no card",
                                     characterCardTemplate);
            return;
        }
        card->UpdateFromCharacterIdentifier(fighter->Identifier());

        // Named so that a player (or a script) can tell the slots apart; see NameSlot.
        auto* slot = Engine::GameObject::Create("Card");
        slot->transform().SetParent(characterCardHolder.Get(), false);
        slot->transform().localScale = Engine::Vector3::One();
        auto* rect = slot->AddComponent<Engine::RectTransform>();
        rect->sizeDelta = Engine::Vector2(kSlotWidth, kSlotHeight);
        auto* element = slot->AddComponent<Engine::LayoutElement>();
        element->preferredWidth = kSlotWidth;
        element->preferredHeight = kSlotHeight;
        auto* image = slot->AddComponent<Engine::Image>();
        // Fully transparent: the image is there as the button's target graphic, not to be seen.
        image->color = Engine::Color::Clear();
        auto* button = slot->AddComponent<Engine::Button>();
        button->targetGraphic = image;
        // What the slot reads while its card shows no name: its place (see NameSlot).
        Engine::GameObject* place = Engine::GameObject::Create(kPlaceLabel);
        place->transform().SetParent(&slot->transform(), false);
        place->AddComponent<Engine::RectTransform>();
        place->AddComponent<Engine::RichText>();
        // The press handler holds a Ref and tests it, since the card may be destroyed before the
        // slot's button is pressed.
        Engine::Ref<CharacterCard> cardRef = card;
        button->onClick.Add(
            [this, cardRef] {
                if (cardRef)
                    OpenCardPopup(cardRef.Get());
            },
            this);

        made->transform().SetParent(&slot->transform(), false);
        made->transform().localScale = Engine::Vector3(kCardScale, kCardScale, kCardScale);
        // Must come after the card and the slot have their parents, as NameSlot climbs from the
        // card up to the holder.
        NameSlot(*card);
        card->SetViewingCamera(camera);
        // The slot's button opens the popup, so the card's own press is switched off.
        card->SetInteractable(false);
    }
}

// Reuses the cards in place. The name is set after the card's update, because a new level can
// change whether the card shows a name.
void CollectionScreen::UpdateCards() {
    for (CharacterCard* card : GetComponentsInChildren<CharacterCard>(true)) {
        card->UpdateFromCharacterIdentifier(card->CharacterIdentifier());
        NameSlot(*card);
    }
}

void CollectionScreen::NameSlot(CharacterCard& card) {
    // The fighter's name only where the card shows it; a face-down card goes by its place, or
    // the slot would tell whom it holds.
    Engine::Transform* slot = card.transform().parent();
    // The card may sit at any depth in its slot, so the climb stops at the direct child of the
    // holder. A card outside the holder runs out of parents and is left unnamed.
    while (slot != nullptr && slot->parent() != characterCardHolder.Get())
        slot = slot->parent();
    if (slot == nullptr)
        return;
    const std::string shown = card.CharacterName();
    // Sibling indexes start at 0 and places at 1: the slot at index 11 is named "Card.12" while
    // its card shows no name. Once a name shows, it replaces the number and the place label is
    // emptied.
    const int number = slot->GetSiblingIndex() + 1;
    slot->gameObject().SetName(shown.empty() ? "Card." + std::to_string(number)
                                             : "Card." + Extensions::System::ToPascalCase(shown));
    if (Engine::Transform* place = slot->Find(kPlaceLabel))
        if (auto* label = place->GetComponent<Engine::Text>())
            label->text = shown.empty() ? Localization::GetStringFormatted(
                                              "Collection.Card", Localization::Args(number))
                                        : std::string();
}

void CollectionScreen::OpenCardPopup(CharacterCard* card) {
    if (card == nullptr)
        return;
    auto* popup = PopupManager::Instance()->ShowPopup<CollectionCharacterPopUp>();
    if (popup == nullptr)
        return;
    // The identifier goes in before the level. The popup's material step waits for a fixed step,
    // so it sees the level set on the next line.
    popup->SetCharacterIdentifier(card->CharacterIdentifier());
    popup->SetLevel(card->CharacterLevel());
}

void CollectionScreen::CollectionCharacterPopUp_OnLevelBought() {
    // Only the latest collection screen (me) refreshes its cards, once per purchase.
    if (me.Get() == this)
        UpdateCards();
}

void CollectionScreen::ClosePanel() {
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreenThatIs<HomeScreen>();
}
