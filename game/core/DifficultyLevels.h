#pragma once

#include <optional>

#include "game/core/GameEnums.h"
#include "platform/fight/Types.h"

// A difficulty button's level (1 to 5, also what a saved story keeps) as the game's difficulty,
// and the package's computer difficulty that goes with it; none for any other value.
std::optional<DificultyLevel> DificultyOfLevel(int level);
std::optional<Fight::AIDifficultyLevel> ComputerDifficultyOfLevel(int level);
