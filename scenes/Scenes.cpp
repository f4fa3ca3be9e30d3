/*
 * Gathers the registration of the game's object templates and scenes behind two calls. Both work
 * by calling the register function of each area in turn, and the scene call runs the template call
 * first.
 */
#include "scenes/Scenes.h"

#include "game/effects/EffectComponents.h"
#include "game/fighters/FighterScriptComponents.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RendererComponents.h"
#include "scenes/FightRoadScreens.h"
#include "scenes/DeveloperScenes.h"
#include "scenes/FightScenes.h"
#include "scenes/FightScreenTemplates.h"
#include "scenes/GameManagerTemplate.h"
#include "scenes/MenuScenes.h"
#include "scenes/OnlineMenuScene.h"
#include "scenes/PopupTemplates.h"
#include "scenes/PreloaderScene.h"
#include "scenes/StartupTemplates.h"
#include "scenes/StoryMenuScreens.h"
#include "scenes/WidgetTemplates.h"

// A new group of templates has to be added here to be known both to the game and to callers that
// register templates alone.
void RegisterGameTemplates() {
    RegisterGameManagerTemplate();
    RegisterFightScreenTemplates();
    RegisterPopupTemplates();
    RegisterStartupTemplates();
    RegisterFighterScriptComponents();
    Engine::RegisterRendererComponents();
    RegisterEffectComponents();
    RegisterFightTemplates();
    FightRoadScreens::RegisterTemplates();
    StoryMenuScreens::RegisterTemplates();
    RegisterDeveloperTemplates();
    WidgetTemplates::RegisterTemplates();
}

// Templates go first, so that a scene builder can already instantiate them by name.
void RegisterGameScenes() {
    RegisterGameTemplates();
    // The builder is passed as a function pointer with build index 0.
    Engine::SceneManager::RegisterScene("Preloader", &BuildPreloaderScene, 0);
    RegisterMenuScenes();
    RegisterOnlineMenuScene();
    RegisterFightScenes();
    RegisterDeveloperScenes();
}
