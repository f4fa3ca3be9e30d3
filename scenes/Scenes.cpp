#include "scenes/Scenes.h"

#include "platform/engine/Engine.h"
#include "scenes/FightRoadScreens.h"
#include "scenes/FightScenes.h"
#include "scenes/GameManagerTemplate.h"
#include "scenes/PopupTemplates.h"

void RegisterGameTemplates() {
    RegisterGameManagerTemplate();
    RegisterPopupTemplates();
    RegisterFightTemplates();
    FightRoadScreens::RegisterTemplates();
}

void RegisterGameScenes() {
    RegisterGameTemplates();
    // Until the game's own scenes exist, build index 0 is an empty scene.
    Engine::SceneManager::RegisterScene(
        "Preloader", [] {}, 0);
    RegisterFightScenes();
}
