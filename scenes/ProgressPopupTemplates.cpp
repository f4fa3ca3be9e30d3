/*
 * Builds the templates of the popups for story, difficulty, healing, training, unlocking and
 * levelling up. Frame supplies the titled panel, Card the character card, and CardQuestion joins
 * the two for popups that differ only in their texts. Each builder then fills the fields of the
 * popup component that AddPopup returns. Buttons with an action of their own are bound to a method
 * here, while those stored as acceptButton or closeButton get no listener in this code.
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
UiBuild::PopupFrame<P> Frame(const std::string& titleKey, const std::string& captionKey) {
    // The frame is returned by value, so PopupFrame must stay movable or copyable. The popup
    // component is not added yet: the caller does that with AddPopup once it is ready.
    UiBuild::PopupFrame<P> frame;
    UiBuild::LocalizedLabel("Title", titleKey, frame.panel());
    // An empty key means no caption label at all, rather than a label without text.
    if (!captionKey.empty())
        UiBuild::LocalizedLabel("Caption", captionKey, frame.panel());
    return frame;
}

// Gives null when the template cannot be instantiated. Callers store the result as it comes, so a
// popup's characterCard may be null.
CharacterCard* Card(Transform* panel) {
    GameObject* card = Engine::Resources::Instantiate("CharacterCard", panel);
    return card != nullptr ? card->GetComponent<CharacterCard>() : nullptr;
}

// A card, an accept and a close button: the heal and revive questions.
template <typename P>
GameObject* CardQuestion(const std::string& titleKey, const std::string& acceptKey) {
    // P is not tied to a base class here: it must simply have the fields characterCard,
    // acceptButton and closeButton, or the instantiation does not compile.
    auto frame = Frame<P>(titleKey, "");
    Transform* panel = frame.panel();
    CharacterCard* card = Card(panel);
    // These buttons can be made before the popup component because they are only stored in its
    // fields. A button that is bound to a method needs the popup first.
    Engine::Button* yes = UiBuild::LocalizedButton("AcceptButton", acceptKey, panel);
    Engine::Button* no = UiBuild::LocalizedButton("CloseButton", "UI.Button.Close", panel);
    auto* popup = frame.AddPopup();
    popup->characterCard = card;
    popup->acceptButton = yes;
    popup->closeButton = no;
    return &popup->gameObject();
}

}  // namespace

template <>
GameObject* BuildPopup<StartStoryPopUp>() {
    auto frame = Frame<StartStoryPopUp>("Popup.StartStory.Title", "Popup.StartStory.Caption");
    auto* popup = frame.AddPopup();
    // Continuing calls LoadAction, while the other button calls NewAction; closing the popup
    // chooses neither.
    UiBuild::Bind(UiBuild::LocalizedButton("ContinueButton", "UI.Button.Continue", frame.panel()),
                  popup, &StartStoryPopUp::LoadAction);
    UiBuild::Bind(UiBuild::LocalizedButton("NewButton", "UI.Button.NewStory", frame.panel()), popup,
                  &StartStoryPopUp::NewAction);
    popup->closeButton = UiBuild::LocalizedButton("CloseButton", "UI.Button.Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<DifficultyLevelPopup>() {
    auto frame = Frame<DifficultyLevelPopup>("Popup.DifficultyLevel.Title", "");
    auto* popup = frame.AddPopup();
    // Read when this builder runs, so the popup holds whatever Config() gives at that moment.
    popup->globalInfo = Fight::Package::Config();
    // The position in this array is the level number: 0 is normal, 1 hard and 2 very hard. The
    // loop's bound of 3 must match the number of keys.
    const char* keys[] = {"Popup.DifficultyLevel.Normal", "Popup.DifficultyLevel.Hard",
                          "Popup.DifficultyLevel.VeryHard"};
    for (int level = 0; level < 3; ++level) {
        // The handler holds a Ref and not the plain pointer, so it can find out at click time
        // whether the popup still exists; if not, the click does nothing. The level is captured by
        // value, so each button keeps its own. For level 1 the button is "Level1Button" with the
        // text for hard, and a click calls DifficultyLevelButtonAction(1).
        Engine::Ref<DifficultyLevelPopup> target = popup;
        UiBuild::LocalizedButton(std::string("Level") + std::to_string(level) + "Button",
                                 keys[level], frame.panel())
            ->onClick.Add(
                [target, level] {
                    if (DifficultyLevelPopup* p = target.Get())
                        p->DifficultyLevelButtonAction(level);
                },
                popup);
    }
    popup->closeButton = UiBuild::LocalizedButton("CloseButton", "UI.Button.Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<CharacterUnlockPopup>() {
    auto frame =
        Frame<CharacterUnlockPopup>("Popup.CharacterUnlock.Title", "Popup.CharacterUnlock.Caption");
    auto* popup = frame.AddPopup();
    // The label is literal text and not a text key, hence Button instead of LocalizedButton. Bind
    // passes the button on, so one statement both connects the click and fills the field.
    popup->inGameBuyButton = UiBuild::Bind(UiBuild::Button("BuyButton", "750", frame.panel()),
                                           popup, &CharacterUnlockPopup::InGameBuyAction);
    popup->closeButton = UiBuild::LocalizedButton("CloseButton", "UI.Button.Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<TrainingSkipPopup>() {
    auto frame = Frame<TrainingSkipPopup>("Popup.TrainingSkip.Title", "Popup.TrainingSkip.Caption");
    auto* popup = frame.AddPopup();
    popup->skipFullButton = UiBuild::Bind(UiBuild::Button("SkipFullButton", "500", frame.panel()),
                                          popup, &TrainingSkipPopup::SkipFullRequestAction);
    // The partial skip is only bound. The popup gets no field for this button, unlike the full
    // skip above.
    UiBuild::Bind(
        UiBuild::LocalizedButton("SkipPartialButton", "UI.Button.WatchVideo", frame.panel()), popup,
        &TrainingSkipPopup::SkipPartialButtonAction);
    popup->closeButton = UiBuild::LocalizedButton("CloseButton", "UI.Button.Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<TrainingOccupiedPopup>() {
    auto frame = Frame<TrainingOccupiedPopup>("Popup.TrainingOccupied.Title",
                                              "Popup.TrainingOccupied.Caption");
    // No picture is named here; the popup receives the image through characterImage, where the
    // character's picture can be set.
    Engine::Image* image = UiBuild::Image("CharacterImage", frame.panel());
    auto* popup = frame.AddPopup();
    popup->characterImage = image;
    popup->acceptButton = UiBuild::LocalizedButton("AcceptButton", "UI.Button.OK", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<HealPopup>() {
    // Heal and revive share one layout and differ only in the title and the text of the accept
    // button, so a change in CardQuestion affects both.
    return CardQuestion<HealPopup>("Popup.Heal.Title", "UI.Button.Heal");
}

template <>
GameObject* BuildPopup<RevivePopup>() {
    return CardQuestion<RevivePopup>("Popup.Revive.Title", "UI.Button.Revive");
}

template <>
GameObject* BuildPopup<InsufficientEnergyPopup>() {
    auto frame = Frame<InsufficientEnergyPopup>("Popup.InsufficientEnergy.Title",
                                                "Popup.InsufficientEnergy.Caption");
    auto* popup = frame.AddPopup();
    // The video button is bound to its own method, so it is separate from the close button stored
    // below.
    UiBuild::Bind(UiBuild::LocalizedButton("VideoButton", "UI.Button.WatchVideo", frame.panel()),
                  popup, &InsufficientEnergyPopup::VideoButtonAction);
    popup->closeButton = UiBuild::LocalizedButton("CloseButton", "UI.Button.Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<NoItemsPopup>() {
    auto frame = Frame<NoItemsPopup>("Popup.NoItems.Title", "");
    // The caption is made here and not by Frame, because Frame does not hand back its caption
    // label and the popup needs a pointer to it.
    Engine::RichText* caption = UiBuild::Label("Caption", "", frame.panel());
    auto* popup = frame.AddPopup();
    popup->caption = caption;
    // The text key is the one of the main menu's shop button, so both change together.
    UiBuild::Bind(UiBuild::LocalizedButton("GoToShopButton", "MainMenu.Button.Shop", frame.panel()),
                  popup, &NoItemsPopup::GoToShopButtonAction);
    popup->closeButton = UiBuild::LocalizedButton("CloseButton", "UI.Button.Close", frame.panel());
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<LevelUpPopup>() {
    auto frame = Frame<LevelUpPopup>("Popup.LevelUp.Title", "");
    CharacterCard* card = Card(frame.panel());
    Engine::RichText* level = UiBuild::Label("Level", "", frame.panel());
    auto* popup = frame.AddPopup();
    // The card may be null here, as Card explains; the level label is passed separately and does
    // not depend on it.
    popup->characterCard = card;
    popup->levelText = level;
    // This is the template's only button, and no closeButton is set.
    popup->acceptButton = UiBuild::LocalizedButton("AcceptButton", "UI.Button.OK", frame.panel());
    return &popup->gameObject();
}
