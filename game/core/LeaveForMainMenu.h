#pragma once

#include "game/core/GameEnums.h"

// A player leaving a fight for the menus sees an interstitial advertisement first, unless a
// real purchase was ever made.
void ShowInterstitialUnlessPurchased();
// Loads "MainMenu", which opens on `screen`.
void LoadMainMenuOn(GameScreen screen);
