/*
 * Loads one of two test scenes by name, one per method.
 */
#include "game/menus/ScenePanel.h"

void ScenePanel::LoadAdsManagerTest() {
    Engine::SceneManager::LoadScene(kAdsTestScene);
}

void ScenePanel::LoadTesmaroIdentityTest() {
    Engine::SceneManager::LoadScene(kIdentityTestScene);
}
