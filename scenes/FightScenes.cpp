/*
 * Registers the main menu template and the two fight scenes, whose builders create one root object
 * with a single component and leave the rest to it.
 */
#include "scenes/FightScenes.h"

#include "game/fight/CustomMainMenuScreen.h"
#include "game/fight/FenraPreloader.h"
#include "platform/engine/Engine.h"
#include "platform/fight/PackageScene.h"

void RegisterFightTemplates() {
    Engine::Resources::RegisterTemplate("MainMenuScreen", [] {
        auto* root = Engine::GameObject::Create("MainMenuScreen");
        auto* screen = root->AddComponent<CustomMainMenuScreen>();
        // The sounds are assigned before the root is returned, so whoever asks for the template
        // gets a screen that already has them.
        screen->selectSound = Engine::AudioClip::Create("menu_select", 0.3f);
        screen->cancelSound = Engine::AudioClip::Create("menu_cancel", 0.3f);
        screen->moveCursorSound = Engine::AudioClip::Create("menu_move_cursor", 0.2f);
        return root;
    });
}

void RegisterFightScenes() {
    Engine::SceneManager::RegisterScene("FenraPreloader", [] {
        Engine::GameObject::Create("FenraPreloader")->AddComponent<FenraPreloader>();
    });
    // The scene's name and its root object's name differ: loading uses "FenraTrainingRoom", while
    // the object is "FightScene".
    Engine::SceneManager::RegisterScene("FenraTrainingRoom", [] {
        Engine::GameObject::Create("FightScene")->AddComponent<Fight::PackageScene>();
    });
}
