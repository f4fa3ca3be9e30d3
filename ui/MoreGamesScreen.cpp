/*
 * Raises the back event first, then switches to the main screen if a screen manager exists.
 */
#include "ui/MoreGamesScreen.h"

#include "ui/MainScreen.h"
#include "ui/ScreenManager.h"

void MoreGamesScreen::BackButtonAction() {
    OnBackButtonPress();
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<MainScreen>();
}
