#include "scenes/Scenes.h"

#include "platform/engine/Engine.h"
#include "scenes/FightScenes.h"

void RegisterGameScenes() {
    // Until the game's own scenes exist, build index 0 is an empty scene.
    Engine::SceneManager::RegisterScene("Preloader", [] {}, 0);
    RegisterFightScenes();
}
