/*
 * Makes sure the driver exists in Awake, so its screen factory is registered before Start asks for
 * the first screen.
 */
#include "platform/fight/PackageScene.h"

#include "platform/fight/Package.h"
#include "platform/fight/PackageDriver.h"

namespace Fight {

void PackageScene::Awake() {
    PackageDriver::Ensure();
}

void PackageScene::Start() {
    Package::ShowScreen(firstScreen);
}

void PackageScene::OnDestroy() {
    Package::EndGame();
    Package::StopMusic();
    if (Package::IsPaused())
        Package::PauseGame(false);
}

}  // namespace Fight
