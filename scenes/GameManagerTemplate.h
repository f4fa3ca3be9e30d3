#pragma once

// The "GameManager" object template: the game manager with its managers, each on a child.
void RegisterGameManagerTemplate();
