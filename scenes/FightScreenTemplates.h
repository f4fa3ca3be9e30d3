#pragma once

#include <string>

#include "platform/engine/Engine.h"

class CharacterPortrait;

// The game's battle interface ("BattleGUI") and pause screen ("PauseScreen") templates of the
// fighting package's screens.
void RegisterFightScreenTemplates();

// A fighter portrait with its life bar and cross-out mark.
CharacterPortrait* BuildCharacterPortrait(const std::string& name, Engine::Transform* parent);
