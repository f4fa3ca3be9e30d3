/*
 * Awake switches the camera to a solid colour and starts a routine that adds up frame times to
 * kDelay, then restores the sky and sets every layer bit.
 */
#include "game/effects/CameraFadeInGame.h"

using Engine::Camera;

void CameraFadeInGame::Awake() {
    camera_ = GetComponent<Camera>();
    if (!camera_)
        return;
    camera_->clearFlags = Camera::ClearFlags::SolidColor;
    StartRoutine(ShowAll());
}

Engine::Routine CameraFadeInGame::ShowAll() {
    co_await Engine::NextFrame();
    float elapsed = 0;
    while (elapsed < kDelay) {
        elapsed += Engine::Time::deltaTime();
        co_await Engine::NextFrame();
    }
    // Looked up again because the camera may be gone after the wait.
    if (Camera* camera = camera_.Get()) {
        camera->clearFlags = Camera::ClearFlags::Skybox;
        camera->cullingMask = ~0;
    }
}
