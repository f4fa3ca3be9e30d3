/*
 * Builds four popups of the fight road as specialisations of BuildPopup. A PopupFrame supplies the
 * root and the panel, AddPopup puts the popup's component in place, and the builder then fills its
 * fields, binds the buttons and returns the root object. The versus and story results start from
 * one shared frame, while the survival result has its own build with separate win and defeat
 * groups.
 */
#include "scenes/FightRoadPopupTemplates.h"

#include "game/fight/CharacterPortrait.h"
#include "platform/ui/UI.h"
#include "scenes/FightScreenTemplates.h"
#include "scenes/UiBuild.h"

namespace {

// The result views share one frame: title, experience and three statistics labels.
template <typename P>
P* ResultFrame() {
    // P needs titleText, experienceText and the three statsText members, which is checked only
    // when the template is instantiated. Texts start empty and are left for the popup to fill.
    UiBuild::PopupFrame<P> frame;
    Engine::Transform* panel = frame.panel();
    Engine::RichText* title = UiBuild::Label("Title", "", panel);
    Engine::RichText* experience = UiBuild::Label("Caption", "", panel);
    auto* popup = frame.AddPopup();
    popup->titleText = title;
    popup->experienceText = experience;
    popup->statsText_Left = UiBuild::Label("StatsLeft", "", panel);
    popup->statsText_Right = UiBuild::Label("StatsRight", "", panel);
    popup->statsText_ComboInfo = UiBuild::Label("StatsCombo", "", panel);
    return popup;
}

}  // namespace

template <>
Engine::GameObject* BuildPopup<StageSelectionPopup>() {
    UiBuild::PopupFrame<StageSelectionPopup> frame;
    Engine::Transform* panel = frame.panel();
    UiBuild::LocalizedLabel("Title", "Popup.StageSelection.Title", panel);
    Engine::RichText* caption = UiBuild::Label("Caption", "", panel);
    auto* popup = frame.AddPopup();
    popup->stageImage = UiBuild::Image("StageImage", panel);
    popup->stageText = caption;
    popup->buttonSound = Engine::AudioClip::Create("ui_continue", 0.5f);
    popup->playerPortraitImage = UiBuild::Image("PlayerPortrait", panel);
    popup->playerNameText = UiBuild::Label("PlayerName", "", panel);
    popup->foePortraitImage = UiBuild::Image("FoePortrait", panel);
    // The foe starts out concealed: its portrait is coloured opaque black and a "?" plate is made
    // for it. The popup gets the plate as an object, so it can be switched off as a whole.
    popup->foePortraitImage->color = Engine::Color(0, 0, 0, 1);
    popup->foeNameText = UiBuild::Label("FoeName", "", panel);
    popup->foeUnknownPlate = &UiBuild::Label("FoeUnknown", "?", panel)->gameObject();
    UiBuild::Bind(UiBuild::Button("DownButton", "<", panel), popup,
                  &StageSelectionPopup::DownButtonAction);
    UiBuild::Bind(UiBuild::Button("UpButton", ">", panel), popup,
                  &StageSelectionPopup::UpButtonAction);
    UiBuild::Bind(UiBuild::LocalizedButton("PlayButton", "UI.Button.Play", panel), popup,
                  &StageSelectionPopup::PlayButtonAction);
    // Unlike the three buttons above, this one gets no handler here; it is only handed to the
    // popup.
    popup->closeButton = UiBuild::LocalizedButton("CloseButton", "UI.Button.Close", panel);
    return &popup->gameObject();
}

template <>
Engine::GameObject* BuildPopup<VersusModeEndPopup>() {
    auto* popup = ResultFrame<VersusModeEndPopup>();
    // ResultFrame returns just the popup, so the panel is found again by name. The name must match
    // the one PopupFrame gives its panel, or the buttons below lose their parent.
    Engine::Transform* panel = popup->transform().Find("Panel");
    // Bind returns the button it was given, so one expression creates it, wires it and yields its
    // object. The popup keeps the retry and characters objects but not the main menu's.
    popup->repeatButton =
        &UiBuild::Bind(UiBuild::LocalizedButton("RepeatButton", "UI.Button.Retry", panel), popup,
                       &VersusModeEndPopup::RetryButtonAction)
             ->gameObject();
    popup->charactersButton =
        &UiBuild::Bind(UiBuild::LocalizedButton("CharactersButton", "UI.Button.Characters", panel),
                       popup, &VersusModeEndPopup::CharacterButtonAction)
             ->gameObject();
    UiBuild::Bind(UiBuild::LocalizedButton("MainMenuButton", "UI.Button.MainMenu", panel), popup,
                  &VersusModeEndPopup::MainMenuButtonAction);
    return &popup->gameObject();
}

template <>
Engine::GameObject* BuildPopup<StoryModeEndPopup>() {
    auto* popup = ResultFrame<StoryModeEndPopup>();
    // The only button of this view; it is stored in the popup and no action is bound to it here.
    popup->closeButton =
        UiBuild::LocalizedButton("CloseButton", "UI.Button.OK", popup->transform().Find("Panel"));
    return &popup->gameObject();
}

template <>
Engine::GameObject* BuildPopup<SurvivalModeEndPopup>() {
    UiBuild::PopupFrame<SurvivalModeEndPopup> frame;
    Engine::Transform* panel = frame.panel();
    Engine::RichText* title = UiBuild::Label("Title", "", panel);
    Engine::RichText* subtitle = UiBuild::Label("Subtitle", "", panel);
    Engine::GameObject* win = UiBuild::Panel("WinGroup", panel);
    Engine::GameObject* defeat = UiBuild::Panel("DefeatGroup", panel);
    UiBuild::Label("GameOver", "", &defeat->transform());
    auto* popup = frame.AddPopup();
    popup->titleText = title;
    popup->subtitleText = subtitle;
    // Two groups on the same panel let the popup show one outcome and hide the other. The
    // statistics and both buttons are outside them and so belong to either outcome.
    popup->winGroup = win->AddComponent<Engine::CanvasGroup>();
    popup->defeatGroup = defeat->AddComponent<Engine::CanvasGroup>();
    // The portraits are children of the win group and vanish with it. The loop starts at one
    // because the number goes into the name: Portrait1, Portrait2, Portrait3.
    for (int i = 1; i <= 3; ++i)
        popup->characterPortraits.emplace_back(
            BuildCharacterPortrait("Portrait" + std::to_string(i), &win->transform()));
    popup->statsText_Left = UiBuild::Label("StatsLeft", "", panel);
    popup->statsText_Right = UiBuild::Label("StatsRight", "", panel);
    popup->statsText_ComboInfo = UiBuild::Label("StatsCombo", "", panel);
    popup->continueButton =
        &UiBuild::Bind(UiBuild::LocalizedButton("ContinueButton", "UI.Button.Continue", panel),
                       popup, &SurvivalModeEndPopup::ContinueButtonAction)
             ->gameObject();
    UiBuild::Bind(UiBuild::LocalizedButton("RetreatButton", "UI.Button.Retreat", panel), popup,
                  &SurvivalModeEndPopup::RetreatButtonAction);
    return &popup->gameObject();
}
