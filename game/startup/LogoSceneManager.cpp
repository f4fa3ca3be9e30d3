/*
 * Adds up frame times in a routine and uses the sum to drive both fades and the scene change.
 */
#include "game/startup/LogoSceneManager.h"

void LogoSceneManager::Awake() {
    StartRoutine(StartFading());
}

void LogoSceneManager::Start() {
    if (logo)
        Engine::Destroy(logo.Get(), kLogoSeconds);
}

Engine::Routine LogoSceneManager::StartFading() {
    co_await Engine::NextFrame();
    float t = 0;
    while (t < kSceneSeconds) {
        t += Engine::Time::deltaTime();
        // The curves are read in seconds, not as a 0 to 1 fraction: halfway through they are
        // evaluated at 3.
        if (fadingImage)
            fadingImage->color = Engine::Color(0, 0, 0, fadingCurve.Evaluate(t));
        if (warningText)
            warningText->color = Engine::Color(1, 1, 1, warningFadingCurve.Evaluate(t));
        co_await Engine::NextFrame();
    }
    Engine::SceneManager::LoadScene(kNextScene);
}
