/*
 * Raises the back event, then switches to the screen that is a HomeScreen, if a manager exists.
 */
#include "game/menus/MoreGamesScreen.h"

#include "game/menus/HomeScreen.h"
#include "game/navigation/ScreenManager.h"

void MoreGamesScreen::BackButtonAction() {
    OnBackButtonPress();
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreenThatIs<HomeScreen>();
}
