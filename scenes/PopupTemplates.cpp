#include "scenes/PopupTemplates.h"

#include "flow/PauseGamePopup.h"
#include "scenes/UiBuild.h"
#include "ui/DisconnectedPopUp.h"
#include "ui/MessageBoxPopup.h"
#include "ui/StageSelectionPopup.h"
#include "ui/StoryModeEndPopup.h"
#include "ui/VersusModeEndPopup.h"
#include "ui/WelcomePopUp.h"
#include "ui/YesNoPopup.h"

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

// A press of the button calls `action` on the popup while it lives.
template <typename P>
Engine::Button* ActionButton(const std::string& name, const std::string& label, P* popup,
                             void (P::*action)()) {
    Engine::Button* button = UiBuild::Button(name, label, PanelOf(popup));
    Engine::Ref<P> target = popup;
    button->onClick.Add(
        [target, action] {
            if (P* p = target.Get())
                (p->*action)();
        },
        popup);
    return button;
}

Engine::GameObject* BuildStageSelection() {
    Engine::RichText* title = nullptr;
    auto* popup = Frame<StageSelectionPopup>("StageSelectionPopup", "Choose a stage", "", &title);
    Engine::Transform* panel = PanelOf(popup);
    popup->stageImage = UiBuild::Image("StageImage", panel);
    popup->stageText = UiBuild::Label("StageText", "", panel);
    popup->buttonSound = Engine::AudioClip::Create("ui_continue", 0.5f);
    popup->playerPortraitImage = UiBuild::Image("PlayerPortrait", panel);
    popup->playerNameText = UiBuild::Label("PlayerName", "", panel);
    popup->foePortraitImage = UiBuild::Image("FoePortrait", panel);
    popup->foePortraitImage->color = Engine::Color(0, 0, 0, 1);
    popup->foeNameText = UiBuild::Label("FoeName", "", panel);
    popup->foeUnknownPlate = &UiBuild::Label("FoeUnknown", "?", panel)->gameObject();
    ActionButton("UpButton", ">", popup, &StageSelectionPopup::UpButtonAction);
    ActionButton("DownButton", "<", popup, &StageSelectionPopup::DownButtonAction);
    ActionButton("PlayButton", "Play", popup, &StageSelectionPopup::PlayButtonAction);
    popup->closeButton = UiBuild::Button("CloseButton", "Close", panel);
    return &popup->gameObject();
}

// The result views share one frame: title, experience and three statistics labels.
template <typename P>
P* ResultFrame(const std::string& name) {
    Engine::RichText* title = nullptr;
    Engine::RichText* experience = nullptr;
    auto* popup = Frame<P>(name, "", "", &title, &experience);
    Engine::Transform* panel = PanelOf(popup);
    popup->titleText = title;
    popup->experienceText = experience;
    popup->statsText_Left = UiBuild::Label("StatsLeft", "", panel);
    popup->statsText_Right = UiBuild::Label("StatsRight", "", panel);
    popup->statsText_ComboInfo = UiBuild::Label("StatsCombo", "", panel);
    return popup;
}

Engine::GameObject* BuildVersusModeEnd() {
    auto* popup = ResultFrame<VersusModeEndPopup>("VersusModeEndPopup");
    popup->repeatButton =
        &ActionButton("RepeatButton", "Retry", popup, &VersusModeEndPopup::RetryButtonAction)
             ->gameObject();
    popup->charactersButton = &ActionButton("CharactersButton", "Fighters", popup,
                                            &VersusModeEndPopup::CharacterButtonAction)
                                   ->gameObject();
    ActionButton("MainMenuButton", "Main menu", popup, &VersusModeEndPopup::MainMenuButtonAction);
    return &popup->gameObject();
}

Engine::GameObject* BuildStoryModeEnd() {
    auto* popup = ResultFrame<StoryModeEndPopup>("StoryModeEndPopup");
    popup->closeButton = UiBuild::Button("CloseButton", "OK", PanelOf(popup));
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
    return PopupList{
        PopupTemplate::Of<MessageBoxPopup>("MessageBoxPopup"),
        PopupTemplate::Of<WelcomePopUp>("WelcomePopUp"),
        PopupTemplate::Of<DisconnectedPopUp>("DisconnectedPopUp"),
        PopupTemplate::Of<StageSelectionPopup>("StageSelectionPopup"),
        PopupTemplate::Of<VersusModeEndPopup>("VersusModeEndPopup"),
        PopupTemplate::Of<StoryModeEndPopup>("StoryModeEndPopup"),
        PopupTemplate::Of<YesNoPopup>("YesNoPopup"),
        PopupTemplate::Of<PauseGamePopup>("PauseGamePopup"),
    };
}

void RegisterPopupTemplates() {
    Engine::Resources::RegisterTemplate("PopupManager", &BuildPopupManager);
    Engine::Resources::RegisterTemplate("MessageBoxPopup", &BuildMessageBox);
    Engine::Resources::RegisterTemplate("WelcomePopUp", &BuildWelcome);
    Engine::Resources::RegisterTemplate("DisconnectedPopUp", &BuildDisconnected);
    Engine::Resources::RegisterTemplate("StageSelectionPopup", &BuildStageSelection);
    Engine::Resources::RegisterTemplate("VersusModeEndPopup", &BuildVersusModeEnd);
    Engine::Resources::RegisterTemplate("StoryModeEndPopup", &BuildStoryModeEnd);
    Engine::Resources::RegisterTemplate("YesNoPopup", &BuildYesNo);
    Engine::Resources::RegisterTemplate("PauseGamePopup", &BuildPause);
}
