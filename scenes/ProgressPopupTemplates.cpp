/*
 * Builds the popups for story, difficulty, unlocking, training, healing, energy, items and levels.
 * The shared helpers make the titled frame and the fighter card, and each builder adds its own
 * labels and buttons. AddPopup yields the component that the rest is wired to: actions are bound
 * to its methods, while parts the popup handles itself are stored in its fields. Each builder
 * returns the popup's own game object, the result that the template registration expects.
 */
#include "scenes/ProgressPopupTemplates.h"

#include "game/collection/CharacterCard.h"
#include "platform/fight/Package.h"
#include "platform/ui/UI.h"
#include "scenes/UiBuild.h"

namespace {

using Engine::GameObject;
using Engine::Transform;

// A frame with its title and caption.
template <typename P>
UiBuild::PopupFrame<P> Frame(const std::string& title, const std::string& caption) {
    // An empty caption creates no label at all, which leaves a builder free to add its own, as the
    // one for NoItemsPopup does.
    UiBuild::PopupFrame<P> frame;
    UiBuild::Label("Title", title, frame.panel());
    if (!caption.empty())
        UiBuild::Label("Caption", caption, frame.panel());
    return frame;
}

// Gives null when the card template cannot be instantiated. Callers store the result unchecked, so
// a popup's characterCard may be null.
CharacterCard* Card(Transform* panel) {
    GameObject* card = Engine::Resources::Instantiate("CharacterCard", panel);
    return card != nullptr ? card->GetComponent<CharacterCard>() : nullptr;
}

// A card, an accept and a close button: the heal and revive questions.
template <typename P>
GameObject* CardQuestion(const std::string& title, const std::string& accept) {
    // P must have the fields characterCard, acceptButton and closeButton, otherwise the template
    // does not compile for it. The buttons are only stored; no handler is attached here.
    auto frame = Frame<P>(title, "");
    Transform* panel = frame.panel();
    CharacterCard* card = Card(panel);
    Engine::Button* yes = UiBuild::Button("AcceptButton", accept, panel);
    Engine::Button* no = UiBuild::Button("CloseButton", "Close", panel);
    auto* popup = frame.AddPopup();
    popup->characterCard = card;
    popup->acceptButton = yes;
    popup->closeButton = no;
    return &popup->gameObject();
}

}  // namespace

template <>
GameObject* BuildPopup<StartStoryPopUp>() {
    auto frame = Frame<StartStoryPopUp>("Story", "Continue your story or start a new one?");
    auto* popup = frame.AddPopup();
    // Both answers are bound straight to the popup's methods and not kept, while the close button
    // is stored in a field without a handler.
    UiBuild::Bind(UiBuild::Button("ContinueButton", "Continue", frame.panel()), popup,
                  &StartStoryPopUp::LoadAction);
    UiBuild::Bind(UiBuild::Button("NewButton", "New story", frame.panel()), popup,
                  &StartStoryPopUp::NewAction);
    popup->closeButton = UiBuild::Button("CloseButton", "Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<DifficultyLevelPopup>() {
    auto frame = Frame<DifficultyLevelPopup>("Difficulty", "");
    auto* popup = frame.AddPopup();
    popup->globalInfo = Fight::Package::Config();
    const char* names[] = {"Normal", "Hard", "Very hard"};
    // The bound 3 matches the length of names, so a new level means changing both. Level 1, for
    // example, makes "Level1Button" with the text "Hard", and its click calls
    // DifficultyLevelButtonAction(1).
    for (int level = 0; level < 3; ++level) {
        // The handler holds a Ref and checks it at the click, so a click after the popup is gone
        // does nothing. The level is captured by value, which gives each button its own number and
        // not the loop's last one.
        Engine::Ref<DifficultyLevelPopup> target = popup;
        UiBuild::Button(std::string("Level") + std::to_string(level) + "Button", names[level],
                        frame.panel())
            ->onClick.Add(
                [target, level] {
                    if (DifficultyLevelPopup* p = target.Get())
                        p->DifficultyLevelButtonAction(level);
                },
                popup);
    }
    popup->closeButton = UiBuild::Button("CloseButton", "Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<CharacterUnlockPopup>() {
    auto frame = Frame<CharacterUnlockPopup>("Unlock fighter", "Unlock this fighter for 750 gems?");
    auto* popup = frame.AddPopup();
    // Bind returns the button, so it can be wired and stored in one step. The figure 750 stands in
    // two plain strings, the caption and this label, and both have to change together.
    popup->inGameBuyButton = UiBuild::Bind(UiBuild::Button("BuyButton", "750", frame.panel()),
                                           popup, &CharacterUnlockPopup::InGameBuyAction);
    popup->closeButton = UiBuild::Button("CloseButton", "Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<TrainingSkipPopup>() {
    auto frame = Frame<TrainingSkipPopup>("Skip training", "Finish the training now?");
    auto* popup = frame.AddPopup();
    // The full skip button is bound and also kept in a field, while the partial one is only bound.
    // The "500" is label text; no price is handed to the popup here.
    popup->skipFullButton = UiBuild::Bind(UiBuild::Button("SkipFullButton", "500", frame.panel()),
                                          popup, &TrainingSkipPopup::SkipFullRequestAction);
    UiBuild::Bind(UiBuild::Button("SkipPartialButton", "Watch a video", frame.panel()), popup,
                  &TrainingSkipPopup::SkipPartialButtonAction);
    popup->closeButton = UiBuild::Button("CloseButton", "Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<TrainingOccupiedPopup>() {
    auto frame = Frame<TrainingOccupiedPopup>("Training busy", "This fighter is training.");
    // Created without a picture name; the popup receives the image through characterImage.
    Engine::Image* image = UiBuild::Image("CharacterImage", frame.panel());
    auto* popup = frame.AddPopup();
    popup->characterImage = image;
    popup->acceptButton = UiBuild::Button("AcceptButton", "OK", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<HealPopup>() {
    // Heal and revive differ only in their wording and popup class, so a change to CardQuestion
    // affects both.
    return CardQuestion<HealPopup>("Heal fighter", "Heal");
}

template <>
GameObject* BuildPopup<RevivePopup>() {
    return CardQuestion<RevivePopup>("Revive fighter", "Revive");
}

template <>
GameObject* BuildPopup<InsufficientEnergyPopup>() {
    auto frame = Frame<InsufficientEnergyPopup>("No energy", "You need more energy to fight.");
    auto* popup = frame.AddPopup();
    // The video button is fully wired here and needs no field, unlike the close button below.
    UiBuild::Bind(UiBuild::Button("VideoButton", "Watch a video", frame.panel()), popup,
                  &InsufficientEnergyPopup::VideoButtonAction);
    popup->closeButton = UiBuild::Button("CloseButton", "Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<NoItemsPopup>() {
    auto frame = Frame<NoItemsPopup>("No items", "");
    // The caption is made here and not by Frame, because Frame does not return the label and the
    // popup needs a reference to it. Giving Frame a caption as well would create two labels with
    // the same name.
    Engine::RichText* caption = UiBuild::Label("Caption", "", frame.panel());
    auto* popup = frame.AddPopup();
    popup->caption = caption;
    UiBuild::Bind(UiBuild::Button("GoToShopButton", "Shop", frame.panel()), popup,
                  &NoItemsPopup::GoToShopButtonAction);
    popup->closeButton = UiBuild::Button("CloseButton", "Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<LevelUpPopup>() {
    auto frame = Frame<LevelUpPopup>("Level up!", "");
    CharacterCard* card = Card(frame.panel());
    // The level label starts empty and is handed over as levelText, since the number is not known
    // while the template is built.
    Engine::RichText* level = UiBuild::Label("Level", "", frame.panel());
    auto* popup = frame.AddPopup();
    popup->characterCard = card;
    popup->levelText = level;
    popup->acceptButton = UiBuild::Button("AcceptButton", "OK", frame.panel());
    return &popup->gameObject();
}
