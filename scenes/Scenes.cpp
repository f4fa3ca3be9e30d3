#include "scenes/Scenes.h"

#include "platform/engine/Engine.h"
#include "scenes/FightRoadScreens.h"
#include "scenes/FightScenes.h"
#include "scenes/FightScreenTemplates.h"
#include "scenes/GameManagerTemplate.h"
#include "scenes/PopupTemplates.h"
#include "scenes/PreloaderScene.h"
#include "scenes/StartupTemplates.h"

void RegisterGameTemplates() {
    RegisterGameManagerTemplate();
    RegisterFightScreenTemplates();
    RegisterPopupTemplates();
    RegisterStartupTemplates();
    RegisterFightTemplates();
    FightRoadScreens::RegisterTemplates();
}

void RegisterGameScenes() {
    RegisterGameTemplates();
    Engine::SceneManager::RegisterScene("Preloader", &BuildPreloaderScene, 0);
    // The logo and main-menu scenes hold nothing yet.
    Engine::SceneManager::RegisterScene("Logo", [] {}, 1);
    Engine::SceneManager::RegisterScene("MainMenu", [] {}, 2);
    RegisterFightScenes();
}
