#pragma once

// Registers the fight scenes ("FenraPreloader", "FenraTrainingRoom") and the game's templates
// of the fighting package's screens.
void RegisterFightScenes();
