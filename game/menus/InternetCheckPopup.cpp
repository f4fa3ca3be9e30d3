/*
 * Reads the reachability at each press; a failed retry changes nothing.
 */
#include "game/menus/InternetCheckPopup.h"

void InternetCheckPopup::RetryButtonAction() {
    if (Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable)
        Close();
}
