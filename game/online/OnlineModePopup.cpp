/*
 * Each button closes the popup, then raises its event for listeners.
 */
#include "game/online/OnlineModePopup.h"

void OnlineModePopup::CreateGameButtonAction() {
    Close();
    OnCreateGameRequest.Invoke();
}

void OnlineModePopup::JoinToGameButtonAction() {
    Close();
    OnJoinToGameRequest.Invoke();
}
