#include "scenes/PopupTemplates.h"

#include "game/collection/CharacterCard.h"
#include "game/content/LocalizedText.h"
#include "game/fight/PauseGamePopup.h"
#include "game/menus/DisconnectedPopUp.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/YesNoPopup.h"
#include "game/online/OnlineModePopup.h"
#include "game/online/SelectClientHostPopUp.h"
#include "game/startup/FirstCharacterPopUp.h"
#include "game/startup/WelcomePopUp.h"
#include "scenes/FightRoadPopupTemplates.h"
#include "scenes/MenuPopupTemplates.h"
#include "scenes/UiBuild.h"

namespace {

// The common frame of a popup: a root over the whole screen with its fade group, a backdrop
// and an animator shown at once; a panel below it with a title and a caption.
template <typename P>
P* Frame(const std::string& name, const std::string& title, const std::string& caption,
         Engine::RichText** titleLabel = nullptr, Engine::RichText** captionLabel = nullptr) {
    Engine::GameObject* root = UiBuild::Panel(name, nullptr);
    root->GetComponent<Engine::RectTransform>()->Stretch();
    root->AddComponent<Engine::CanvasGroup>();
    // The dimmed backdrop keeps the screens below from being pressed.
    root->AddComponent<Engine::Image>()->color = Engine::Color(0, 0, 0, 0.6f);
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetBool("Shown", true);
    Engine::GameObject* panel = UiBuild::Panel("Panel", &root->transform());
    Engine::RichText* t = UiBuild::Label("Title", title, &panel->transform());
    Engine::RichText* c = UiBuild::Label("Caption", caption, &panel->transform());
    if (titleLabel != nullptr)
        *titleLabel = t;
    if (captionLabel != nullptr)
        *captionLabel = c;
    auto* popup = root->AddComponent<P>();
    popup->popupPanelAnimator = animator;
    return popup;
}

Engine::Transform* PanelOf(Popup* popup) {
    return popup->transform().Find("Panel");
}

Engine::GameObject* BuildMessageBox() {
    Engine::RichText* title = nullptr;
    Engine::RichText* caption = nullptr;
    auto* popup = Frame<MessageBoxPopup>("MessageBoxPopup", "", "", &title, &caption);
    Engine::Button* accept = UiBuild::Button("AcceptButton", "OK", PanelOf(popup));
    popup->title = title;
    popup->caption = caption;
    popup->buttonLabel = accept->GetComponentInChildren<Engine::Text>();
    popup->acceptButton = accept;
    return &popup->gameObject();
}

Engine::GameObject* BuildWelcome() {
    auto* popup = Frame<WelcomePopUp>(
        "WelcomePopUp", "Welcome!",
        "Collect fighters, raise their cards with gems and take them into fights.");
    popup->acceptButton = UiBuild::Button("AcceptButton", "Let's fight", PanelOf(popup));
    return &popup->gameObject();
}

Engine::GameObject* BuildDisconnected() {
    auto* popup = Frame<DisconnectedPopUp>("DisconnectedPopUp", "No connection",
                                           "Check your internet connection.");
    popup->acceptButton = UiBuild::Button("AcceptButton", "OK", PanelOf(popup));
    return &popup->gameObject();
}

// The starter's card, model and profile; its one way out is continue.
Engine::GameObject* BuildFirstCharacter() {
    Engine::RichText* title = nullptr;
    auto* popup = Frame<FirstCharacterPopUp>("FirstCharacterPopUp", "", "", &title);
    title->gameObject().AddComponent<LocalizedText>()->originalKey = "Popup.FirstCharacter.Title";
    Engine::Transform* panel = PanelOf(popup);
    Engine::GameObject* card = Engine::Resources::Instantiate("CharacterCard", panel);
    Engine::GameObject* holder = Engine::GameObject::Create("ModelHolder", panel);
    Engine::GameObject* profile = UiBuild::Panel("Profile", panel);
    profile->AddComponent<Engine::VerticalLayoutGroup>();
    popup->statsText = UiBuild::Label("Stats", "", &profile->transform());
    popup->storyText = UiBuild::Label("Story", "", &profile->transform());
    Engine::Button* next = UiBuild::Button("ContinueButton", "", panel);
    Engine::RichText* nextLabel = UiBuild::Label("ContinueButtonLabel", "", &next->transform());
    nextLabel->gameObject().AddComponent<LocalizedText>()->originalKey = "UI.Button.Continue";
    next->onClick.Add([popup] { popup->OnClickContinue(); }, popup);
    if (card != nullptr) {
        popup->characterCard = card->GetComponent<CharacterCard>();
        // A starter not yet owned still shows its name.
        popup->characterCard->firstTimePopUp = true;
    }
    popup->characterModelHolder = &holder->transform();
    popup->profileLayoutGroup = profile->GetComponent<Engine::RectTransform>();
    return &popup->gameObject();
}

Engine::GameObject* BuildYesNo() {
    auto* popup = Frame<YesNoPopup>("YesNoPopup", "Leave the fight?",
                                    "Your progress in this fight will be lost.");
    UiBuild::Button("YesButton", "Yes", PanelOf(popup))
        ->onClick.Add(popup, &YesNoPopup::AcceptButtonAction);
    UiBuild::Button("NoButton", "No", PanelOf(popup))
        ->onClick.Add(popup, &YesNoPopup::CancelButtonAction);
    return &popup->gameObject();
}

Engine::GameObject* BuildPause() {
    auto* popup = Frame<PauseGamePopup>("PauseGamePopup", "Pause", "");
    Engine::Transform* panel = PanelOf(popup);
    popup->musicToggle = UiBuild::Toggle("MusicToggle", "Music", true, panel);
    popup->musicToggle->onValueChanged.Add(popup, &PauseGamePopup::MusicSwitch);
    popup->soundToggle = UiBuild::Toggle("SoundToggle", "Sound", true, panel);
    popup->soundToggle->onValueChanged.Add(popup, &PauseGamePopup::SoundSwitch);
    UiBuild::Button("ResumeButton", "Resume", panel)
        ->onClick.Add(popup, &PauseGamePopup::ClosePanel);
    UiBuild::Button("MainMenuButton", "Main menu", panel)
        ->onClick.Add(popup, &PauseGamePopup::ReturnToMainMenu);
    return &popup->gameObject();
}

Engine::GameObject* BuildPopupManager() {
    Engine::GameObject* root = Engine::GameObject::Create("PopupManager");
    Engine::Canvas* canvas = UiBuild::Canvas("PopupCanvas", &root->transform(), 100);
    auto* manager = root->AddComponent<PopupManager>();
    manager->childCanvas = canvas;
    manager->popupWindowTemplates = GamePopupTemplates();
    return root;
}

}  // namespace

PopupList GamePopupTemplates() {
    PopupList list{
        PopupTemplate::Of<MessageBoxPopup>("MessageBoxPopup"),
        PopupTemplate::Of<WelcomePopUp>("WelcomePopUp"),
        PopupTemplate::Of<DisconnectedPopUp>("DisconnectedPopUp"),
        PopupTemplate::Of<FirstCharacterPopUp>("FirstCharacterPopUp"),
        PopupTemplate::Of<YesNoPopup>("YesNoPopup"),
        PopupTemplate::Of<PauseGamePopup>("PauseGamePopup"),
        PopupTemplate::Of<SelectClientHostPopUp>("SelectClientHostPopUp"),
        PopupTemplate::Of<OnlineModePopup>("OnlineModePopup"),
    };
    for (const PopupTemplate& entry : MenuPopupTemplates())
        list.Add(entry);
    for (const PopupTemplate& entry : FightRoadPopupTemplates())
        list.Add(entry);
    return list;
}

void RegisterPopupTemplates() {
    Engine::Resources::RegisterTemplate("PopupManager", &BuildPopupManager);
    Engine::Resources::RegisterTemplate("MessageBoxPopup", &BuildMessageBox);
    Engine::Resources::RegisterTemplate("WelcomePopUp", &BuildWelcome);
    Engine::Resources::RegisterTemplate("DisconnectedPopUp", &BuildDisconnected);
    Engine::Resources::RegisterTemplate("FirstCharacterPopUp", &BuildFirstCharacter);
    Engine::Resources::RegisterTemplate("YesNoPopup", &BuildYesNo);
    Engine::Resources::RegisterTemplate("PauseGamePopup", &BuildPause);
    RegisterMenuPopupTemplates();
    RegisterFightRoadPopupTemplates();
}
