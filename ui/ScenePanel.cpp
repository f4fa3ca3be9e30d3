/*
 * Loads one of two test scenes, each named by a constant.
 */
#include "ui/ScenePanel.h"

void ScenePanel::LoadAdsManagerTest() {
    Engine::SceneManager::LoadScene(kAdsTestScene);
}

void ScenePanel::LoadTesmaroIdentityTest() {
    Engine::SceneManager::LoadScene(kIdentityTestScene);
}
