/*
 * Adds up frame time while the clock is active and reports when timeOut is exceeded.
 */
#include "game/online/SyncScreen.h"

void SyncScreen::StartTimeOut() {
    timeOutActive = true;
    currentTime = 0;
}

void SyncScreen::StopTimeOut() {
    timeOutActive = false;
    currentTime = 0;
}

void SyncScreen::CancelButtonAction() {
    OnSyncCancel.Invoke();
}

void SyncScreen::Update() {
    if (!timeOutActive)
        return;
    currentTime += Engine::Time::deltaTime();
    if (currentTime > timeOut) {
        // The clock stops before the event, so one StartTimeOut raises it at most once.
        timeOutActive = false;
        currentTime = 0;
        OnSyncTimeOut.Invoke();
    }
}
