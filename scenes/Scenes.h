#pragma once

// Registers every scene of the game with its build index and every object template.
void RegisterGameScenes();
