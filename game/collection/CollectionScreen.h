#pragma once

#include <string>

#include "game/collection/CharacterCard.h"
#include "game/navigation/BaseScreen.h"

// The collection: a card for every fighter of the catalogue; a card's press opens its popup.
class CollectionScreen : public BaseScreen {
public:
    static constexpr float kSlotWidth = 180.0f;
    static constexpr float kSlotHeight = 250.0f;
    // The label of a slot that tells its place ("Card 12") while its card shows no name.
    static constexpr const char* kPlaceLabel = "Place";
    // Applied on all three axes of the card, not to the slot: a card side of 100 units shows as
    // 46.
    static constexpr float kCardScale = 0.46f;

    std::string characterCardTemplate;
    // Parent of the slots; without it no cards are built. NameSlot relies on the slots being its
    // direct children.
    Engine::Ref<Engine::Transform> characterCardHolder;
    // The screen that woke last; the others leave purchases to it.
    static inline Engine::Ref<CollectionScreen> me;
    Engine::Event<> OnBackButtonPress;

    void CreateCharacterCards();
    void UpdateCards();
    void OpenCardPopup(CharacterCard* card);
    void BackButtonAction() { OnBackButtonPress(); }
    void ClosePanel();

    void Start() override;
    void OnDestroy() override;

protected:
    void Awake() override;
    void OnShow() override { BaseScreen::OnShow(); }

private:
    void NameSlot(CharacterCard& card);
    void CharacterCard_OnPress(CharacterCard* card) { OpenCardPopup(card); }
    void CollectionCharacterPopUp_OnLevelBought();
};
