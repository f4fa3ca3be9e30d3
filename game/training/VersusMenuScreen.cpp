/*
 * Turns the index of a clicked item into one of three events, leaving the response to their
 * listeners.
 */
#include "game/training/VersusMenuScreen.h"

void VersusMenuScreen::VersusMenuItemClick(int itemIndex) {
    switch (itemIndex) {
        case 0:
            OnSurvivalButtonPressed();
            break;
        case 1:
            OnArcadeButtonPressed();
            break;
        default:
            OnBackButtonPressed();
            break;
    }
}
