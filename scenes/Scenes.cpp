#include "scenes/Scenes.h"

#include "flow/FighterScriptComponents.h"
#include "platform/engine/Engine.h"
#include "scenes/FightScenes.h"
#include "scenes/GameManagerTemplate.h"
#include "scenes/MenuScenes.h"
#include "scenes/PopupTemplates.h"

void RegisterGameTemplates() {
    RegisterGameManagerTemplate();
    RegisterPopupTemplates();
    RegisterFighterScriptComponents();
    RegisterFightTemplates();
}

void RegisterGameScenes() {
    RegisterGameTemplates();
    // Until the game's own scenes exist, build index 0 is an empty scene.
    Engine::SceneManager::RegisterScene(
        "Preloader", [] {}, 0);
    RegisterMenuScenes();
    RegisterFightScenes();
}
