#pragma once

#include "game/navigation/ScreenManager.h"
#include "game/widgets/TeamPanel.h"
#include "game/widgets/UpperBarDecoration.h"
#include "platform/engine/Engine.h"

// The menu widgets' scene data: the upper bar and the team panel with its member templates.
namespace WidgetTemplates {

inline constexpr const char* kTeamCharacterDisplay = "TeamCharacterDisplay";
inline constexpr const char* kTeamCharacterHealthBar = "TeamCharacterHealthBar";

// The upper bar across the top of `canvas`, added to the manager's decorations.
UpperBarDecoration* BuildUpperBar(ScreenManager* manager, Engine::Transform* canvas);
// A team panel (a vertical layout) that makes its members from the two templates below.
TeamPanel* BuildTeamPanel(Engine::Transform* parent);

// Registers "TeamCharacterDisplay" and "TeamCharacterHealthBar".
void RegisterTemplates();

}  // namespace WidgetTemplates
