/*
 * Builds the menus' popups and the fighter card in code, one BuildPopup specialization for each
 * popup type. Most builders follow the same path: a PopupFrame gives the panel, the widgets are
 * made under it, AddPopup creates the popup component, and then its fields and button listeners
 * are set. The two fighter popups share FighterPopup, which instantiates the "CharacterCard"
 * template, so RegisterCardTemplate has to run before either of them is built.
 */
#include "scenes/MenuPopupTemplates.h"

#include "game/collection/CharacterCard.h"
#include "game/collection/CharacterProfilePopup.h"
#include "game/collection/CollectionCharacterPopUp.h"
#include "game/menus/InternetCheckPopup.h"
#include "game/menus/InvalidActionPopUp.h"
#include "game/menus/RateMePopup.h"
#include "game/menus/SettingsPopup.h"
#include "game/menus/WaitingPopup.h"
#include "game/widgets/ChildEnabler.h"
#include "platform/ui/UI.h"
#include "scenes/UiBuild.h"

namespace {

using UiBuild::Localized;
using UiBuild::LocalizedButton;

using Engine::GameObject;
using Engine::Transform;

// FighterPopup returns just the popup, so its panel has to be looked up again from the root. This
// rests on the frame naming its panel "Panel".
Transform* PanelOf(GameObject* root) {
    return root->transform().Find("Panel");
}

// The root holds the press area and the card component, and the visible card is the "Card" child
// with its front and back. Because cardTransform is the child, moving or turning it leaves the
// press area where it is.
GameObject* BuildCard() {
    GameObject* root = UiBuild::Panel("CharacterCard", nullptr);
    root->GetComponent<Engine::RectTransform>()->sizeDelta = {360, 500};
    // A fully transparent image gives the button a target over the whole card without drawing
    // anything.
    auto* pressImage = root->AddComponent<Engine::Image>();
    pressImage->color = Engine::Color::Clear();
    auto* button = root->AddComponent<Engine::Button>();
    button->targetGraphic = pressImage;

    GameObject* body = UiBuild::Panel("Card", &root->transform());
    GameObject* front = UiBuild::Panel("Front", &body->transform());
    Engine::Image* frame = UiBuild::Image("Frame", &front->transform(), "card_frame");
    Engine::Image* portrait = UiBuild::Image("Portrait", &front->transform());
    Engine::RichText* name = UiBuild::Label("Name", "", &front->transform());
    GameObject* stars = UiBuild::Panel("Stars", &front->transform());
    stars->AddComponent<Engine::HorizontalLayoutGroup>();
    for (int i = 0; i < 5; ++i)
        UiBuild::Image("Star", &stars->transform(), "card_star");
    GameObject* back = UiBuild::Panel("Back", &body->transform());
    UiBuild::Image("BackArt", &back->transform(), "card_back");

    auto* card = root->AddComponent<CharacterCard>();
    card->cardTransform = &body->transform();
    card->frontCardContent = front;
    card->backCardContent = back;
    card->frameImage = frame;
    card->unlockedFrame = Engine::Sprite::Named("card_frame_unlocked");
    card->characterNameText = name;
    card->characterPortraitImage = portrait;
    // The enabler is added once the five stars are in place under the same object, so it finds its
    // children already there.
    card->characterLevelEnabler = stars->AddComponent<ChildEnabler>();
    UiBuild::Bind(button, card, &CharacterCard::PressAction);
    return root;
}

// Card, model holder and profile texts, shared by both fighter popups.
template <typename P>
P* FighterPopup() {
    // P can be any popup type that has the fields assigned below; the compiler checks this for
    // each type used. The widgets come first and AddPopup last, so the children exist by the time
    // the component is created.
    UiBuild::PopupFrame<P> frame;
    Transform* panel = frame.panel();
    // The card comes from the template registry by name, and its CharacterCard component is read
    // further down, so the template must be registered by now.
    GameObject* card = Engine::Resources::Instantiate("CharacterCard", panel);
    GameObject* holder = GameObject::Create("ModelHolder", panel);
    GameObject* profile = UiBuild::Panel("Profile", panel);
    profile->AddComponent<Engine::VerticalLayoutGroup>();
    Engine::RichText* stats = UiBuild::Label("Stats", "", &profile->transform());
    Engine::RichText* story = UiBuild::Label("Story", "", &profile->transform());
    Engine::Button* close = LocalizedButton("CloseButton", "UI.Button.Close", panel);

    auto* popup = frame.AddPopup();
    popup->closeButton = close;
    popup->characterCard = card->GetComponent<CharacterCard>();
    popup->characterModelHolder = &holder->transform();
    popup->profileLayoutGroup = profile->GetComponent<Engine::RectTransform>();
    popup->statsText = stats;
    popup->storyText = story;
    return popup;
}

}  // namespace

// The header declares this specialization, as C++ requires before any use that would otherwise
// instantiate the general template. A new popup needs its declaration there as well.
template <>
GameObject* BuildPopup<CollectionCharacterPopUp>() {
    auto* popup = FighterPopup<CollectionCharacterPopUp>();
    Transform* panel = PanelOf(&popup->gameObject());
    popup->levelText = UiBuild::Label("Level", "", panel);
    // The blank caption still gives the button a text component, which the popup can fill later.
    Engine::Button* next = UiBuild::Button("NextLevelButton", " ", panel);
    popup->nextLevelButton = &next->gameObject();
    // The search runs before the gem labels go under the same button, so it cannot pick up one of
    // them.
    popup->nextLevelButtonText = next->GetComponentInChildren<Engine::Text>();
    popup->gemsText = UiBuild::Label("Gems", "", &next->transform());
    // The price's unit, where a gem is drawn beside it.
    Localized(UiBuild::Label("GemsUnit", "", &next->transform()), "UI.Gems");
    UiBuild::Bind(next, popup, &CollectionCharacterPopUp::OnClickContinue);
    return &popup->gameObject();
}

// The shared card, model holder and texts are all this popup needs, so nothing is added to them.
template <>
GameObject* BuildPopup<CharacterProfilePopup>() {
    return &FighterPopup<CharacterProfilePopup>()->gameObject();
}

template <>
GameObject* BuildPopup<InvalidActionPopUp>() {
    UiBuild::PopupFrame<InvalidActionPopUp> frame;
    Transform* panel = frame.panel();
    // Both texts start empty and are handed to the popup, so one template serves for different
    // messages.
    Engine::RichText* title = UiBuild::Label("Title", "", panel);
    Engine::RichText* content = UiBuild::Label("Content", "", panel);
    Engine::Button* ok = LocalizedButton("OkButton", "UI.Button.OK", panel);
    auto* popup = frame.AddPopup();
    popup->title = title;
    popup->content = content;
    UiBuild::Bind(ok, popup, &InvalidActionPopUp::CloseButton);
    return &popup->gameObject();
}

// Call this before a fighter popup is built.
void RegisterCardTemplate() {
    Engine::Resources::RegisterTemplate("CharacterCard", &BuildCard);
}

template <>
GameObject* BuildPopup<SettingsPopup>() {
    UiBuild::PopupFrame<SettingsPopup> frame;
    Transform* panel = frame.panel();
    UiBuild::LocalizedLabel("Title", "Popup.Settings.Title", panel);
    Engine::Toggle* music =
        UiBuild::LocalizedToggle("MusicToggle", "Popup.Settings.Music", true, panel);
    Engine::Toggle* sound =
        UiBuild::LocalizedToggle("SoundToggle", "Popup.Settings.Sound", true, panel);
    Engine::Toggle* services =
        UiBuild::LocalizedToggle("ServicesToggle", "Popup.Settings.Services", false, panel);
    Engine::Button* language = LocalizedButton("LanguageButton", "Popup.Settings.Language", panel);
    Engine::Image* icon = UiBuild::Image("LanguageIcon", &language->transform());
    Engine::Button* achievements =
        LocalizedButton("AchievementsButton", "Popup.Settings.Achievements", panel);
    Engine::Button* accept = LocalizedButton("AcceptButton", "UI.Button.OK", panel);
    // The toggles already have their starting values when the listeners are attached below, so
    // building the popup does not run the switch handlers. Adding the listeners earlier would lose
    // that.
    auto* popup = frame.AddPopup();
    popup->musicToggle = music;
    popup->soundToggle = sound;
    popup->servicesToogle = services;
    popup->languageIcon = icon;
    // Both flags are handed over and the icon itself is made without a picture, so the choice of
    // flag is left to the popup.
    popup->enIcon = Engine::Sprite::Named("flag_en");
    popup->esIcon = Engine::Sprite::Named("flag_es");
    // The accept button is passed as a field and gets no listener here, unlike the language and
    // achievements buttons.
    popup->acceptButton = accept;
    music->onValueChanged.Add(popup, &SettingsPopup::MusicSwitch);
    sound->onValueChanged.Add(popup, &SettingsPopup::SoundSwitch);
    services->onValueChanged.Add(popup, &SettingsPopup::GameServicesValueChange);
    UiBuild::Bind(language, popup, &SettingsPopup::SwitchLanguage);
    UiBuild::Bind(achievements, popup, &SettingsPopup::ShowAchievements);
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<RateMePopup>() {
    UiBuild::PopupFrame<RateMePopup> frame;
    Transform* panel = frame.panel();
    UiBuild::LocalizedLabel("Title", "Popup.RateMe.Title", panel);
    UiBuild::LocalizedLabel("Caption", "Popup.RateMe.Caption", panel);
    GameObject* stars = UiBuild::Panel("Stars", panel);
    stars->AddComponent<Engine::HorizontalLayoutGroup>();
    Engine::Button* accept = LocalizedButton("AcceptButton", "UI.Button.Rate", panel);
    Engine::Button* close = LocalizedButton("CloseButton", "UI.Button.Later", panel);
    // The star buttons are made before the popup exists, so they are kept here until they can be
    // wired to it.
    std::vector<Engine::Button*> starButtons;
    for (int i = 1; i <= 5; ++i)
        starButtons.push_back(LocalizedButton("Star" + std::to_string(i),
                                              "Popup.RateMe.Star" + std::to_string(i),
                                              &stars->transform()));
    auto* popup = frame.AddPopup();
    popup->starHolder = &stars->transform();
    popup->enabledStarGraphic = Engine::Sprite::Named("star_on");
    popup->disabledStarGraphic = Engine::Sprite::Named("star_off");
    popup->acceptButton = accept;
    popup->closeButton = close;
    // The listeners hold a reference that they test on each click, so a click after the popup has
    // gone does nothing.
    Engine::Ref<RateMePopup> ref = popup;
    // Stars count from 1 and the vector from 0: for i = 3 the button is starButtons[2], and its
    // click calls SetActiveStarCount(3). The lambda copies i, so each button keeps its own number.
    for (int i = 1; i <= 5; ++i)
        starButtons[static_cast<std::size_t>(i - 1)]->onClick.Add(
            [ref, i] {
                if (RateMePopup* p = ref.Get())
                    p->SetActiveStarCount(i);
            },
            popup);
    return &popup->gameObject();
}

// No button is built here, so the player is given nothing to press while waiting.
template <>
GameObject* BuildPopup<WaitingPopup>() {
    UiBuild::PopupFrame<WaitingPopup> frame;
    Engine::RichText* caption =
        UiBuild::LocalizedLabel("Caption", "Popup.Waiting.Caption", frame.panel());
    auto* popup = frame.AddPopup();
    popup->caption = caption;
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<InternetCheckPopup>() {
    UiBuild::PopupFrame<InternetCheckPopup> frame;
    UiBuild::LocalizedLabel("Title", "Popup.InternetCheck.Title", frame.panel());
    UiBuild::LocalizedLabel("Caption", "Popup.InternetCheck.Caption", frame.panel());
    auto* popup = frame.AddPopup();
    // The button can be made after the popup here because no field of the popup refers to it.
    UiBuild::Bind(LocalizedButton("RetryButton", "UI.Button.Retry", frame.panel()), popup,
                  &InternetCheckPopup::RetryButtonAction);
    return &popup->gameObject();
}
