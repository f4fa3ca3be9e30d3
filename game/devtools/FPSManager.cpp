/*
 * Averages the rates of single frames over a period and writes the latest average to a label. The
 * counters reset with each new average, and CurrentFPS reads the shared instance's value.
 */
#include "game/devtools/FPSManager.h"

#include <fmt/format.h>

float FPSManager::CurrentFPS() {
    FPSManager* shared = Instance();
    return shared != nullptr ? shared->currentFps : 0.0f;
}

void FPSManager::Awake() {
    FPSManager* shared = Instance();
    if (shared == nullptr)
        shared = this;
    shared->fpsText = shared->GetComponentInChildren<Engine::Text>(true);
    if (Engine::Text* label = shared->fpsText.Get(); label != nullptr && !shared->hideInBuild)
        label->gameObject().SetActive(true);
}

void FPSManager::Update() {
    if (hideInBuild)
        return;
    // Real frame time: a paused game (time scale 0) still has a frame rate.
    const float frameTime = Engine::Time::unscaledDeltaTime();
    // Guards the division below.
    if (frameTime <= 0.0f)
        return;
    fpsUpdateTimeLeft -= frameTime;
    fpsAccumulatedTime += 1.0f / frameTime;
    ++fpsFrameCount;
    // The time left starts at 0, so the first counted frame gives a value at once. Later, frames
    // of 0.01 and 0.04 seconds add 100 and 25, averaging 62.5.
    if (fpsUpdateTimeLeft <= 0.0f) {
        currentFps = fpsAccumulatedTime / static_cast<float>(fpsFrameCount);
        fpsUpdateTimeLeft = fpsUpdatePeriod;
        fpsAccumulatedTime = 0.0f;
        fpsFrameCount = 0;
    }
    if (Engine::Text* label = fpsText.Get())
        label->text = fmt::format("FPS: {0:.2f}", currentFps);
}
