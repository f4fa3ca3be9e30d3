#pragma once

// The scenes "Logo" (build index 1) and "MainMenu" (build index 2).
void RegisterMenuScenes();

void BuildLogoScene();
void BuildMainMenuScene();
