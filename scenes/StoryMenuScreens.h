#pragma once

#include "platform/engine/Engine.h"

class ScreenManager;

// Scene data of the main menu's story chapter screens and its gym, versus and training menus,
// and the templates they make objects from.
namespace StoryMenuScreens {

constexpr const char* kStoryCombatButtonTemplate = "StoryCombatButton";
constexpr const char* kModelHolderName = "CharacterModelHolder";

// Each screen is added to the manager's list, in this order: chapter selection, chapter
// progress, gym, versus menu, training.
void BuildScreens(ScreenManager* manager, Engine::Transform* canvas);
void RegisterTemplates();

}  // namespace StoryMenuScreens
