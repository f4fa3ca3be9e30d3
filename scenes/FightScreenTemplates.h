#pragma once

// The game's battle interface ("BattleGUI") and pause screen ("PauseScreen") templates of the
// fighting package's screens.
void RegisterFightScreenTemplates();
