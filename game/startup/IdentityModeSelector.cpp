/*
 * Sets the identity manager's mode from the clicked button, then loads the next scene; without a
 * manager the scene still changes but no mode is set.
 */
#include "game/startup/IdentityModeSelector.h"

#include "services/identity/IdentityManager.h"

using TesmaroSystem::IdentityManager;

void IdentityModeSelector::OnAuthenticatedClick() {
    if (IdentityManager* identity = IdentityManager::Instance())
        identity->InitializeAsAuthenticated();
    Engine::SceneManager::LoadScene(nextSceneName);
}

void IdentityModeSelector::OnGuestClick() {
    if (IdentityManager* identity = IdentityManager::Instance())
        identity->InitializeAsGuest();
    Engine::SceneManager::LoadScene(nextSceneName);
}
