/*
 * Builds the panels a new player passes through and links them into a chain: the services question
 * leads to the questionnaire, which leads to the hero choice. Each panel carries the component
 * that runs it, and its buttons call that component's click methods. The links are set through
 * nextPanel after all three panels exist, and the hero choice, being last, gets none here. The
 * panels start inactive, so showing one is left to whoever reaches it.
 */
#include "scenes/FirstRunPanels.h"

#include <initializer_list>
#include <string>

#include "game/startup/HeroSelection.h"
#include "game/startup/QuestionsMode.h"
#include "game/startup/ServicesMode.h"
#include "scenes/UiBuild.h"

namespace {

using UiBuild::LocalizedButton;
using UiBuild::LocalizedLabel;

// Amber, handed to QuestionsMode so that a picked answer stands out from the black of the others.
const Engine::Color kChosenAnswer(1.0f, 0.76f, 0.03f, 1.0f);

// The panel is switched off before the caller adds a component or children, so nothing flashes up
// while the tree is being put together. Stretching makes it fill its parent.
Engine::GameObject* HiddenPanel(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* panel = UiBuild::Panel(name, parent);
    panel->GetComponent<Engine::RectTransform>()->Stretch();
    panel->SetActive(false);
    return panel;
}

Engine::GameObject* BuildServicesPanel(Engine::Transform* parent) {
    Engine::GameObject* panel = HiddenPanel("ServicesPanel", parent);
    auto* mode = panel->AddComponent<ServicesMode>();
    LocalizedLabel("Title", "FirstRun.Services.Title", &panel->transform());
    LocalizedLabel("Caption", "FirstRun.Services.Caption", &panel->transform());
    // The callbacks hold a plain pointer to the mode. The mode sits on the panel above these
    // buttons and is also given to Add as the second argument, so the listener is tied to it.
    LocalizedButton("YesButton", "UI.Button.Yes", &panel->transform())
        ->onClick.Add([mode] { mode->YesClick(); }, mode);
    LocalizedButton("NoButton", "UI.Button.No", &panel->transform())
        ->onClick.Add([mode] { mode->NoClick(); }, mode);
    return panel;
}

struct Answer {
    const char* option;  // what the button passes
    const char* key;     // its text, after the question's key
    // Address of the QuestionsMode field that BuildQuestion fills with the finished button.
    Engine::Ref<Engine::GameObject>* button;
};

// One question with its two answers; the answer buttons start unmarked (black).
Engine::GameObject* BuildQuestion(QuestionsMode* mode, const std::string& name,
                                  void (QuestionsMode::*click)(const std::string&),
                                  std::initializer_list<Answer> answers) {
    // A question is hidden in its own right, so activating the questionnaire panel does not reveal
    // it; it has to be activated separately.
    Engine::GameObject* question = HiddenPanel(name, &mode->transform());
    LocalizedLabel(name + "Text", "FirstRun." + name, &question->transform());
    for (const Answer& answer : answers) {
        // The names are put together from the parts: for "Question1" and the key "Terran" the
        // object is "TerranButton", the text key is "FirstRun.Question1.Terran", and a click
        // passes "terran".
        Engine::Button* button =
            LocalizedButton(std::string(answer.key) + "Button",
                            "FirstRun." + name + "." + answer.key, &question->transform());
        button->GetComponent<Engine::Image>()->color = Engine::Color::Black();
        // The callback keeps its own copy of the text, since the Answer entries are temporaries
        // that end with the caller's statement.
        const std::string option = answer.option;
        button->onClick.Add([mode, click, option] { (mode->*click)(option); }, mode);
        *answer.button = &button->gameObject();
    }
    return question;
}

Engine::GameObject* BuildQuestionsPanel(Engine::Transform* parent) {
    Engine::GameObject* panel = HiddenPanel("QuestionsPanel", parent);
    auto* mode = panel->AddComponent<QuestionsMode>();
    mode->color = kChosenAnswer;
    // The click method is passed as a member pointer, so one builder serves both questions. The
    // fields whose addresses go in must belong to this same mode.
    mode->question1 = BuildQuestion(mode, "Question1", &QuestionsMode::Question1Click,
                                    {{"terran", "Terran", &mode->question1Button1},
                                     {"alien", "Alien", &mode->question1Button2}});
    mode->question2 = BuildQuestion(mode, "Question2", &QuestionsMode::Question2Click,
                                    {{"hero", "Hero", &mode->question2Button1},
                                     {"villain", "Villain", &mode->question2Button2}});
    Engine::Button* send = LocalizedButton("SendButton", "UI.Button.Send", &panel->transform());
    send->onClick.Add([mode] { mode->SendButtonClick(); }, mode);
    // The button starts hidden, so the answers cannot be sent at first. The mode gets a reference
    // to it below, through which it can be shown.
    send->gameObject().SetActive(false);
    mode->sendButton = &send->gameObject();
    return panel;
}

Engine::GameObject* BuildHeroSelectionPanel(Engine::Transform* parent) {
    Engine::GameObject* panel = HiddenPanel("HeroSelectionPanel", parent);
    auto* selection = panel->AddComponent<HeroSelection>();
    LocalizedLabel("Title", "FirstRun.HeroSelection.Title", &panel->transform());
    // Each pass adds one entry to heroHolders, selectionButtons and heroNames, so index 0, 1 or 2
    // means the same place in all three lists. An entry skipped in one list would shift the rest
    // of it.
    for (int place = 0; place < 3; ++place) {
        const std::string suffix = std::to_string(place);
        Engine::GameObject* slot = UiBuild::Panel("Place" + suffix, &panel->transform());
        Engine::GameObject* holder =
            Engine::GameObject::Create("Holder" + suffix, &slot->transform());
        selection->heroHolders.emplace_back(&holder->transform());
        Engine::Button* select =
            LocalizedButton("SelectButton" + suffix, "UI.Button.Select", &slot->transform());
        // The place is captured by value, so the second button keeps reporting 1 after the loop
        // has moved on.
        select->onClick.Add([selection, place] { selection->OnClickSelect(place); }, selection);
        selection->selectionButtons.emplace_back(select);
        // The fighter's name, beside the button's own label.
        selection->heroNames.emplace_back(
            UiBuild::Label("FighterName" + suffix, "", &select->transform()));
    }
    return panel;
}

}  // namespace

Engine::GameObject* BuildFirstRunPanels(Engine::Transform* parent) {
    Engine::GameObject* services = BuildServicesPanel(parent);
    Engine::GameObject* questions = BuildQuestionsPanel(parent);
    Engine::GameObject* selection = BuildHeroSelectionPanel(parent);
    // The links need the finished panels, which is why they are set here and not inside the
    // builders.
    services->GetComponent<ServicesMode>()->nextPanel = questions;
    questions->GetComponent<QuestionsMode>()->nextPanel = selection;
    return services;
}
