/*
 * Registers templates for two manager objects, each made by a function that creates a named root
 * object, adds the one manager component to it and returns the root.
 */
#include "scenes/StartupTemplates.h"

#include "game/content/AudioManager.h"
#include "game/startup/SwitchToAuthManager.h"
#include "platform/engine/Engine.h"

void RegisterStartupTemplates() {
    Engine::Resources::RegisterTemplate("AudioManager", [] {
        auto* root = Engine::GameObject::Create("AudioManager");
        root->AddComponent<AudioManager>();
        return root;
    });
    Engine::Resources::RegisterTemplate("SwitchToAuthManager", [] {
        auto* root = Engine::GameObject::Create("SwitchToAuthManager");
        root->AddComponent<SwitchToAuthManager>();
        return root;
    });
}
