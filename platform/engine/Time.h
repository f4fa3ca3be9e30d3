#pragma once

#include <cstdint>

namespace Engine {

// Game time, scaled by timeScale, and real (unscaled) time of the injected clock.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    // Game seconds since the active scene was loaded.
    static float timeSinceLevelLoad();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double timeAsDouble();
    static double realtimeAsDouble();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static constexpr float kFixedStep = 0.02f;
};

}  // namespace Engine
