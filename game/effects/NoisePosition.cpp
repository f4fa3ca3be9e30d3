/*
 * A routine moves offsetPosition from one random target to the next, and LateUpdate adds it to the
 * position saved in Awake, so the drift never accumulates.
 */
#include "game/effects/NoisePosition.h"

#include <algorithm>

using Engine::Random;
using Engine::Vector3;

void NoisePosition::Awake() {
    initialLocalPosition = transform().localPosition;
    StartRoutine(Drift());
}

Engine::Routine NoisePosition::Drift() {
    for (;;) {
        const Vector3 start = offsetPosition;
        const Engine::Vector2 point = Random::insideUnitCircle();
        const Vector3 target = Vector3(point.x, point.y, 0) * submovementAmplitude;
        // With the default period 1 and variation 0.2, a move lasts between 0.8 and 1.2 seconds.
        const float duration = Random::Range(submovementPeriod * (1 - subMovementPeriodVariation),
                                             submovementPeriod * (1 + subMovementPeriodVariation));
        float f = 0;
        do {
            // The next move starts from the offset last written here, so the path has no jump
            // between moves.
            offsetPosition = start + (target - start) * std::min(f, 1.0f);
            // A move of no length ends at once.
            f = duration > 0 ? f + Engine::Time::deltaTime() / duration : 1.0f;
            co_await Engine::NextFrame();
        } while (f < 1);
    }
}

void NoisePosition::LateUpdate() {
    transform().localPosition = initialLocalPosition + offsetPosition;
}
