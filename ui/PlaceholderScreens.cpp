/*
 * Going back notifies listeners before the switch to the main screen, which needs a screen
 * manager.
 */
#include "ui/PlaceholderScreens.h"

#include "ui/MainScreen.h"
#include "ui/ScreenManager.h"

void CharacterPickPlaceholderScreen::BackButtonAction() {
    OnBackButtonPress();
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<MainScreen>();
}
