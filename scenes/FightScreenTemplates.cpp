/*
 * Builds the object trees of the fight interface in code: the battle canvas with its portraits,
 * bars, alerts and markers, a pause screen, and a bare screen manager.
 * RegisterFightScreenTemplates hands the builders to the engine under fixed names, and those names
 * are what other code must match. The helpers Bar, Alert and Markers return what BuildBattleGUI
 * stores in the fields of CustomBattleGUI. BuildCharacterPortrait stands outside the unnamed
 * namespace because the header offers it to other builders too.
 */
#include "scenes/FightScreenTemplates.h"

#include <memory>
#include <string>

#include "game/fight/CharacterPortrait.h"
#include "game/fight/CustomBattleGUI.h"
#include "game/fight/CustomPauseScreen.h"
#include "game/fight/GameplayAlert.h"
#include "game/fight/GameplayBar.h"
#include "game/fight/RoundsFadeOff.h"
#include "game/fight/TamberButtonAdapter.h"
#include "game/navigation/ScreenManager.h"
#include "platform/engine/Engine.h"
#include "scenes/UiBuild.h"

namespace {

using Engine::Color;

// The bar component is given the fill image alone; the frame is decoration and no pointer to it is
// kept. The callers choose the colour, yellow for life and blue for the special gauge.
GameplayBar* Bar(const std::string& name, Engine::Transform* parent, Color color) {
    Engine::GameObject* root = UiBuild::Panel(name, parent);
    UiBuild::Image("Frame", &root->transform());
    Engine::Image* fill = UiBuild::Image("Fill", &root->transform());
    // A filled image can be drawn in part, which lets a bar shorten without resizing its object.
    fill->type = Engine::Image::Type::Filled;
    fill->color = color;
    auto* bar = root->AddComponent<GameplayBar>();
    bar->fill = fill;
    return bar;
}

GameplayAlert* Alert(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* root = UiBuild::Panel(name, parent);
    // The animator goes on first, so it is already on the object when GameplayAlert is created.
    root->AddComponent<Engine::Animator>();
    UiBuild::Label("Text", "", &root->transform());
    return root->AddComponent<GameplayAlert>();
}

// Won-round markers start hidden; the interface shows one per won round.
std::vector<Engine::Ref<Engine::GameObject>> Markers(const std::string& name,
                                                     Engine::Transform* parent, bool shown) {
    std::vector<Engine::Ref<Engine::GameObject>> markers;
    // The names count from 1, so "Player1Round" gives Player1Round1 and Player1Round2.
    for (int i = 1; i <= 2; ++i) {
        Engine::Image* image = UiBuild::Image(name + std::to_string(i), parent, "RoundMarker");
        if (!shown)
            image->gameObject().SetActive(false);
        markers.emplace_back(&image->gameObject());
    }
    return markers;
}

Engine::GameObject* BuildBattleGUI() {
    Engine::Canvas* canvas = UiBuild::Canvas("BattleGUI", nullptr, 10);
    Engine::Transform* root = &canvas->transform();
    // The component sits on the canvas object itself, which is also the template's root. Its
    // fields are still unset while AddComponent runs, so anything CustomBattleGUI does at creation
    // cannot count on them.
    auto* gui = canvas->gameObject().AddComponent<CustomBattleGUI>();

    Engine::Button* pause = UiBuild::LocalizedButton("PauseButton", "UI.Button.Pause", root);
    pause->onClick.Add(gui, &CustomBattleGUI::ShowPauseScreen);
    gui->pauseButton = &pause->gameObject();

    gui->player1Portrait = BuildCharacterPortrait("Player1Portrait", root);
    gui->player2Portrait = BuildCharacterPortrait("Player2Portrait", root);
    gui->characterName1 = UiBuild::Label("Player1Name", "", root);
    gui->characterName2 = UiBuild::Label("Player2Name", "", root);
    gui->player1LifeBar = Bar("Player1LifeBar", root, Color{0.9f, 0.8f, 0.1f, 1});
    gui->player2LifeBar = Bar("Player2LifeBar", root, Color{0.9f, 0.8f, 0.1f, 1});
    gui->player1SpecialBar = Bar("Player1SpecialBar", root, Color{0.2f, 0.5f, 1.0f, 1});
    gui->player2SpecialBar = Bar("Player2SpecialBar", root, Color{0.2f, 0.5f, 1.0f, 1});
    gui->player1Rounds = Markers("Player1Round", root, false);
    gui->player2Rounds = Markers("Player2Round", root, false);
    gui->rounds = Markers("Round", root, false);
    // These shared round markers get the fade component; the two players' own markers do without
    // it.
    for (const auto& marker : gui->rounds)
        marker->AddComponent<RoundsFadeOff>();
    gui->mainAlert = Alert("MainAlert", root);
    gui->player1Alert = Alert("Player1Alert", root);
    gui->player2Alert = Alert("Player2Alert", root);
    gui->timerText = UiBuild::Label("Timer", "", root);

    // The special buttons of the touch controls, dimmed until the gauge allows them.
    for (const char* control : {CustomBattleGUI::kButton3, CustomBattleGUI::kButton4})
        UiBuild::Panel(control, root)->AddComponent<TamberButtonAdapter>()->controlName = control;
    return &canvas->gameObject();
}

// The object carries just the component; no widget of the pause screen is built here.
Engine::GameObject* BuildPauseScreen() {
    Engine::GameObject* root = Engine::GameObject::Create("PauseScreen");
    root->AddComponent<CustomPauseScreen>();
    return root;
}

}  // namespace

void RegisterFightScreenTemplates() {
    // The names must be registered before anything instantiates them.
    Engine::Resources::RegisterTemplate("BattleGUI", &BuildBattleGUI);
    Engine::Resources::RegisterTemplate("PauseScreen", &BuildPauseScreen);
    // A scene without menu screens (the fight) still answers the screen manager's accessor; the
    // battle interface deactivates it at once.
    Engine::Resources::RegisterTemplate("ScreenManager", [] {
        // No screen is added to this manager, in contrast to the one of the main menu.
        auto* root = Engine::GameObject::Create("ScreenManager");
        root->AddComponent<ScreenManager>();
        return root;
    });
}

CharacterPortrait* BuildCharacterPortrait(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* root = UiBuild::Panel(name, parent);
    // One material is shared by the background and the fighter's picture, so a change to its
    // saturation reaches both at once. Giving each image its own would let them drift apart.
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/Saturation"));
    Engine::Image* background = UiBuild::Image("Background", &root->transform());
    Engine::Image* character = UiBuild::Image("Character", &root->transform());
    background->material = material;
    character->material = material;
    // The fill is a child of the bar's panel: switching the panel off hides both, while the fill's
    // rectangle can still be changed on its own.
    Engine::GameObject* bar = UiBuild::Panel("HealthBar", &root->transform());
    Engine::Image* fill = UiBuild::Image("Fill", &bar->transform());
    Engine::Image* cross = UiBuild::Image("CrossOut", &root->transform(), "CrossOut");
    auto* portrait = root->AddComponent<CharacterPortrait>();
    portrait->backgroundImage = background;
    portrait->characterImage = character;
    portrait->healthBar = bar;
    portrait->healthBarFill = fill->GetComponent<Engine::RectTransform>();
    portrait->crossOutImage = cross;
    // Green, yellow, orange and red; code that picks a colour by index depends on this order.
    portrait->colors = {Color{0.2f, 0.8f, 0.2f, 1}, Color{0.8f, 0.8f, 0.2f, 1},
                        Color{0.9f, 0.5f, 0.1f, 1}, Color{0.8f, 0.1f, 0.1f, 1}};
    return portrait;
}
