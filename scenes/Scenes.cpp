#include "scenes/Scenes.h"

#include "platform/engine/Engine.h"
#include "scenes/GameManagerTemplate.h"

void RegisterGameTemplates() { RegisterGameManagerTemplate(); }

void RegisterGameScenes() {
    RegisterGameTemplates();
    // Until the game's own scenes exist, build index 0 is an empty scene.
    Engine::SceneManager::RegisterScene("Preloader", [] {}, 0);
}
