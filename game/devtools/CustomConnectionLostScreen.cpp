/*
 * Lets the base screen show first, then loads the menu scene.
 */
#include "game/devtools/CustomConnectionLostScreen.h"

#include "platform/engine/Engine.h"

void CustomConnectionLostScreen::OnShow() {
    Fight::ConnectionLostScreenComponent::OnShow();
    Engine::SceneManager::LoadScene(kMainMenuScene);
}
