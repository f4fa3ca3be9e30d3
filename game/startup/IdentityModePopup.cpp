/*
 * Turns each button click into Close followed by that button's event.
 */
#include "game/startup/IdentityModePopup.h"

void IdentityModePopup::LocalModeButtonAction() {
    Close();
    OnLocalModeRequest.Invoke();
}

void IdentityModePopup::CloudModeButtonAction() {
    Close();
    OnCloudModeRequest.Invoke();
}
