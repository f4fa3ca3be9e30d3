#pragma once

// The game's templates of the fighting package's screens (the package shows the templates its
// configuration names: "MainMenuScreen" is the game's immediate launch).
void RegisterFightTemplates();

// The fight scenes: "FenraPreloader" (reports the combat, goes on to the fight) and
// "FenraTrainingRoom" (the package's fight scene).
void RegisterFightScenes();
