/*
 * Builds the templates of the general popups and registers those of the whole game. The GamePopups
 * type list drives both uses: ListOf turns it into the list the popup manager holds, and
 * RegisterAll into one named registration per class. The builders share a shape: a frame, texts on
 * its panel, AddPopup, then fields and click handlers on the popup, whose game object is returned.
 * The feature headers must stay included, since they declare the BuildPopup specializations before
 * RegisterAll uses them.
 */
#include "scenes/PopupTemplates.h"

#include <string>

#include "game/collection/CharacterCard.h"
#include "game/content/LocalizedText.h"
#include "scenes/FightRoadPopupTemplates.h"
#include "scenes/MenuPopupTemplates.h"
#include "scenes/OnlineMenuScene.h"
#include "scenes/ProgressPopupTemplates.h"
#include "scenes/RewardPopupTemplates.h"
#include "scenes/ShopTemplates.h"
#include "scenes/UiBuild.h"

template <>
Engine::GameObject* BuildPopup<MessageBoxPopup>() {
    UiBuild::PopupFrame<MessageBoxPopup> frame;
    Engine::RichText* title = UiBuild::Label("Title", "", frame.panel());
    Engine::RichText* caption = UiBuild::Label("Caption", "", frame.panel());
    auto* popup = frame.AddPopup();
    Engine::Button* accept =
        UiBuild::LocalizedButton("AcceptButton", "UI.Button.OK", frame.panel());
    // Title, caption and button label are handed over as pointers, so one template can serve many
    // messages.
    popup->title = title;
    popup->caption = caption;
    // LocalizedButton returns only the button, so its label is searched for among the button's
    // children.
    popup->buttonLabel = accept->GetComponentInChildren<Engine::Text>();
    popup->acceptButton = accept;
    return &popup->gameObject();
}

template <>
Engine::GameObject* BuildPopup<WelcomePopUp>() {
    UiBuild::PopupFrame<WelcomePopUp> frame;
    UiBuild::LocalizedLabel("Title", "Popup.Welcome.Title", frame.panel());
    UiBuild::LocalizedLabel("Caption", "Popup.Welcome.Caption", frame.panel());
    auto* popup = frame.AddPopup();
    popup->acceptButton =
        UiBuild::LocalizedButton("AcceptButton", "Popup.Welcome.Accept", frame.panel());
    return &popup->gameObject();
}

template <>
Engine::GameObject* BuildPopup<DisconnectedPopUp>() {
    UiBuild::PopupFrame<DisconnectedPopUp> frame;
    UiBuild::LocalizedLabel("Title", "Popup.Disconnected.Title", frame.panel());
    UiBuild::LocalizedLabel("Caption", "Popup.Disconnected.Caption", frame.panel());
    auto* popup = frame.AddPopup();
    popup->acceptButton = UiBuild::LocalizedButton("AcceptButton", "UI.Button.OK", frame.panel());
    return &popup->gameObject();
}

// The damaged saved game: a new game (the stored one set aside) or a retry.
template <>
Engine::GameObject* BuildPopup<DamagedGamePopup>() {
    UiBuild::PopupFrame<DamagedGamePopup> frame;
    UiBuild::LocalizedLabel("Title", "Popup.DamagedGame.Title", frame.panel());
    Engine::RichText* caption =
        UiBuild::LocalizedLabel("Caption", "Popup.DamagedGame.Caption", frame.panel());
    Engine::RichText* retryOnly =
        UiBuild::LocalizedLabel("RetryOnlyCaption", "Popup.DamagedGame.RetryOnly", frame.panel());
    // Two captions share this panel. The retry-only one starts hidden, so the template shows just
    // the new-game caption until that is switched.
    retryOnly->gameObject().SetActive(false);
    auto* popup = frame.AddPopup();
    // Kept as game objects and not as texts, because SetActive, which shows or hides a caption,
    // works on the object.
    popup->newGameCaption = &caption->gameObject();
    popup->retryOnlyCaption = &retryOnly->gameObject();
    // The two answers use the general button fields: a new game is the accept button and a retry
    // is the close button.
    popup->acceptButton =
        UiBuild::LocalizedButton("NewGameButton", "Popup.DamagedGame.NewGame", frame.panel());
    popup->closeButton = UiBuild::LocalizedButton("RetryButton", "UI.Button.Retry", frame.panel());
    return &popup->gameObject();
}

// The starter's card, model and profile; its one way out is continue.
template <>
Engine::GameObject* BuildPopup<FirstCharacterPopUp>() {
    UiBuild::PopupFrame<FirstCharacterPopUp> frame;
    Engine::Transform* panel = frame.panel();
    Engine::RichText* title = UiBuild::Label("Title", "", panel);
    UiBuild::Label("Caption", "", panel);
    auto* popup = frame.AddPopup();
    title->gameObject().AddComponent<LocalizedText>()->originalKey = "Popup.FirstCharacter.Title";
    Engine::GameObject* card = Engine::Resources::Instantiate("CharacterCard", panel);
    Engine::GameObject* holder = Engine::GameObject::Create("ModelHolder", panel);
    Engine::GameObject* profile = UiBuild::Panel("Profile", panel);
    // Stats and story are made as children of this object, so the group lays them out one under
    // the other in order of creation.
    profile->AddComponent<Engine::VerticalLayoutGroup>();
    popup->statsText = UiBuild::Label("Stats", "", &profile->transform());
    popup->storyText = UiBuild::Label("Story", "", &profile->transform());
    Engine::Button* next = UiBuild::Button("ContinueButton", "", panel);
    Engine::RichText* nextLabel = UiBuild::Label("ContinueButtonLabel", "", &next->transform());
    nextLabel->gameObject().AddComponent<LocalizedText>()->originalKey = "UI.Button.Continue";
    UiBuild::Bind(next, popup, &FirstCharacterPopUp::OnClickContinue);
    // The popup is still built when the card cannot be instantiated; characterCard then keeps its
    // default value.
    if (card != nullptr) {
        popup->characterCard = card->GetComponent<CharacterCard>();
        // A starter not yet owned still shows its name.
        popup->characterCard->firstTimePopUp = true;
    }
    popup->characterModelHolder = &holder->transform();
    // The popup gets the rectangle of the object that carries the layout group, not the group
    // component itself.
    popup->profileLayoutGroup = profile->GetComponent<Engine::RectTransform>();
    return &popup->gameObject();
}

template <>
Engine::GameObject* BuildPopup<YesNoPopup>() {
    UiBuild::PopupFrame<YesNoPopup> frame;
    // The class name is general, but this template's texts are fixed to the question of quitting a
    // fight. Another question needs other keys.
    UiBuild::LocalizedLabel("Title", "Popup.QuitFight.Title", frame.panel());
    UiBuild::LocalizedLabel("Caption", "Popup.QuitFight.Caption", frame.panel());
    auto* popup = frame.AddPopup();
    UiBuild::LocalizedButton("YesButton", "UI.Button.Yes", frame.panel())
        ->onClick.Add(popup, &YesNoPopup::AcceptButtonAction);
    UiBuild::LocalizedButton("NoButton", "UI.Button.No", frame.panel())
        ->onClick.Add(popup, &YesNoPopup::CancelButtonAction);
    return &popup->gameObject();
}

template <>
Engine::GameObject* BuildPopup<PauseGamePopup>() {
    UiBuild::PopupFrame<PauseGamePopup> frame;
    Engine::Transform* panel = frame.panel();
    UiBuild::LocalizedLabel("Title", "Popup.Pause.Title", panel);
    UiBuild::Label("Caption", "", panel);
    auto* popup = frame.AddPopup();
    popup->musicToggle = UiBuild::LocalizedToggle("MusicToggle", "Popup.Pause.Music", true, panel);
    // The listener is added once the toggle exists, so nothing that happens while it is being
    // created can reach MusicSwitch. The sound toggle follows the same order.
    popup->musicToggle->onValueChanged.Add(popup, &PauseGamePopup::MusicSwitch);
    popup->soundToggle = UiBuild::LocalizedToggle("SoundToggle", "Popup.Pause.Sound", true, panel);
    popup->soundToggle->onValueChanged.Add(popup, &PauseGamePopup::SoundSwitch);
    // Resuming has no action of its own: the button calls the popup's ClosePanel.
    UiBuild::LocalizedButton("ResumeButton", "UI.Button.Resume", panel)
        ->onClick.Add(popup, &PauseGamePopup::ClosePanel);
    UiBuild::LocalizedButton("MainMenuButton", "UI.Button.MainMenu", panel)
        ->onClick.Add(popup, &PauseGamePopup::ReturnToMainMenu);
    return &popup->gameObject();
}

namespace {

// The argument is an empty tag whose only use is to let the compiler deduce P. The pack expands in
// list order, so PopupTypes<YesNoPopup, PauseGamePopup> gives the entry for YesNoPopup first. That
// order counts, because the manager's requests search the list in it.
template <typename... P>
PopupList ListOf(PopupTypes<P...>) {
    return PopupList{PopupTemplate::Of<P>()...};
}

// A fold over the comma operator makes one RegisterTemplate call per class, from left to right.
// Each class's Template.Name is the key, so names must differ within the list. BuildPopup has no
// general body: a class listed without a specialization of its own fails at link time.
template <typename... P>
void RegisterAll(PopupTypes<P...>) {
    (Engine::Resources::RegisterTemplate(std::string(P::Template.Name), &BuildPopup<P>), ...);
}

Engine::GameObject* BuildPopupManager() {
    Engine::GameObject* root = Engine::GameObject::Create("PopupManager");
    Engine::Canvas* canvas = UiBuild::Canvas("PopupCanvas", &root->transform(), 100);
    auto* manager = root->AddComponent<PopupManager>();
    manager->childCanvas = canvas;
    // Filled in after AddComponent, so the list is not yet there while the component is being
    // created.
    manager->popupWindowTemplates = GamePopupTemplates();
    return root;
}

}  // namespace

PopupList GamePopupTemplates() {
    return ListOf(GamePopups{});
}

// Keep the card ahead of the popups: several of their builders instantiate "CharacterCard" when
// they run. A new popup needs no line here, only an entry in GamePopups and a BuildPopup
// specialization.
void RegisterPopupTemplates() {
    Engine::Resources::RegisterTemplate("PopupManager", &BuildPopupManager);
    RegisterCardTemplate();
    RegisterAll(GamePopups{});
}
