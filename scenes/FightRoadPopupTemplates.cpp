#include "scenes/FightRoadPopupTemplates.h"

#include <string>

#include "game/fight/StoryModeEndPopup.h"
#include "game/fight/VersusModeEndPopup.h"
#include "game/pick/StageSelectionPopup.h"
#include "platform/ui/UI.h"
#include "scenes/UiBuild.h"

namespace {

// A popup over the whole screen with its fade group, a dimmed backdrop that keeps what lies
// below from being pressed, an animator shown at once, and a panel with a title and a caption.
template <typename P>
P* Frame(const std::string& name, const std::string& titleText, Engine::RichText** title,
         Engine::RichText** caption) {
    Engine::GameObject* root = UiBuild::Panel(name, nullptr);
    root->GetComponent<Engine::RectTransform>()->Stretch();
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Image>()->color = Engine::Color(0, 0, 0, 0.6f);
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetBool("Shown", true);
    Engine::GameObject* panel = UiBuild::Panel("Panel", &root->transform());
    *title = UiBuild::Label("Title", titleText, &panel->transform());
    *caption = UiBuild::Label("Caption", "", &panel->transform());
    auto* popup = root->AddComponent<P>();
    popup->popupPanelAnimator = animator;
    return popup;
}

Engine::Transform* PanelOf(Popup* popup) {
    return popup->transform().Find("Panel");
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
    Engine::RichText* caption = nullptr;
    auto* popup =
        Frame<StageSelectionPopup>("StageSelectionPopup", "Choose a stage", &title, &caption);
    Engine::Transform* panel = PanelOf(popup);
    popup->stageImage = UiBuild::Image("StageImage", panel);
    popup->stageText = caption;
    popup->buttonSound = Engine::AudioClip::Create("ui_continue", 0.5f);
    popup->playerPortraitImage = UiBuild::Image("PlayerPortrait", panel);
    popup->playerNameText = UiBuild::Label("PlayerName", "", panel);
    popup->foePortraitImage = UiBuild::Image("FoePortrait", panel);
    popup->foePortraitImage->color = Engine::Color(0, 0, 0, 1);
    popup->foeNameText = UiBuild::Label("FoeName", "", panel);
    popup->foeUnknownPlate = &UiBuild::Label("FoeUnknown", "?", panel)->gameObject();
    ActionButton("DownButton", "<", popup, &StageSelectionPopup::DownButtonAction);
    ActionButton("UpButton", ">", popup, &StageSelectionPopup::UpButtonAction);
    ActionButton("PlayButton", "Play", popup, &StageSelectionPopup::PlayButtonAction);
    popup->closeButton = UiBuild::Button("CloseButton", "Close", panel);
    return &popup->gameObject();
}

// The result views share one frame: title, experience and three statistics labels.
template <typename P>
P* ResultFrame(const std::string& name) {
    Engine::RichText* title = nullptr;
    Engine::RichText* experience = nullptr;
    auto* popup = Frame<P>(name, "", &title, &experience);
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

}  // namespace

PopupList FightRoadPopupTemplates() {
    return PopupList{
        PopupTemplate::Of<StageSelectionPopup>("StageSelectionPopup"),
        PopupTemplate::Of<VersusModeEndPopup>("VersusModeEndPopup"),
        PopupTemplate::Of<StoryModeEndPopup>("StoryModeEndPopup"),
    };
}

void RegisterFightRoadPopupTemplates() {
    Engine::Resources::RegisterTemplate("StageSelectionPopup", &BuildStageSelection);
    Engine::Resources::RegisterTemplate("VersusModeEndPopup", &BuildVersusModeEnd);
    Engine::Resources::RegisterTemplate("StoryModeEndPopup", &BuildStoryModeEnd);
}
