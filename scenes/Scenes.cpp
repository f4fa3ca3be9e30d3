#include "scenes/Scenes.h"

#include "platform/engine/Engine.h"
#include "scenes/PopupTemplates.h"

void RegisterGameScenes() {
    RegisterPopupTemplates();
    // Until the game's own scenes exist, build index 0 is an empty scene.
    Engine::SceneManager::RegisterScene(
        "Preloader", [] {}, 0);
}
