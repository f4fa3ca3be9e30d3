/*
 * Deactivates its object at start unless the platform is IPhonePlayer.
 */
#include "game/shop/ShowInAppleDevices.h"

void ShowInAppleDevices::Start() {
    if (Engine::Application::platform() != Engine::RuntimePlatform::IPhonePlayer)
        gameObject().SetActive(false);
}
