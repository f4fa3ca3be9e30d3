/*
 * Turns gym menu clicks into the screen's events and adds each frame's time to the seconds
 * counter.
 */
#include "game/training/GymScreen.h"

void GymScreen::GymMenuItemClick(int itemIndex) {
    switch (itemIndex) {
        case 0:
            OnPracticeButtonPressed();
            break;
        case 1:
            OnTrainButtonPressed();
            break;
        case 2:
            OnTrainSkipButtonPressed();
            break;
        // Negative indices land here too.
        default:
            OnBackButtonPressed();
            break;
    }
}

void GymScreen::Update() {
    screenShowSeconds += Engine::Time::deltaTime();
}
