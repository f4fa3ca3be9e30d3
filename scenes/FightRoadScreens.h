#pragma once

#include <vector>

#include "platform/engine/Engine.h"

class CharacterPickScreen;
class FightScreen;
class StagePickScreen;
class WinScreen;

// Scene data of the road of an offline fight: the fighter pick with its stage panel, the
// fight screen and the win screen of the main-menu scene, the stage pick screen of the online
// menu, and the templates they make objects from.
namespace FightRoadScreens {

constexpr const char* kCharacterButtonTemplate = "CharacterButton";
constexpr const char* kRandomCharacterButtonTemplate = "RandomCharacterButton";
constexpr const char* kAfterBattleScreenTemplate = "VersusModeAfterBattleScreen";

// The story's opponents, chapter by chapter: fighters of the shipped catalogue, the first ones
// among the built-in fighters so the story starts without a download.
std::vector<int> StoryOpponents();

// Each screen is built under `canvas`; the caller lists it among the screen manager's screens.
CharacterPickScreen* BuildCharacterPickScreen(Engine::Transform* canvas);
FightScreen* BuildFightScreen(Engine::Transform* canvas);
WinScreen* BuildWinScreen(Engine::Transform* canvas);
StagePickScreen* BuildStagePickScreen(Engine::Transform* canvas);

// The grid buttons and the fight's after-battle screen.
void RegisterTemplates();

}  // namespace FightRoadScreens
