#include "scenes/StartupTemplates.h"

#include "content/AudioManager.h"
#include "flow/SwitchToAuthManager.h"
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
