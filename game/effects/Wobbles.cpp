/*
 * Places or turns an object in each late update by a smooth function of the time since the level
 * loaded. Awake records the resting pose that the sway is added to outside delta mode. The Perlin
 * components also draw random offsets there, so that instances sway differently, while the sine
 * one takes its phase from `offset`.
 */
#include "game/effects/Wobbles.h"

#include <cmath>

using Engine::Random;
using Engine::Time;
using Engine::Vector3;
using Engine::Mathf::PerlinNoise;

Vector3 PerlinDisplacement(float t, Vector3 amplitude, Vector3 frequency, float perlinOffset) {
    const float nx = PerlinNoise(t * frequency.x, perlinOffset);
    // The arguments trade places so that x and y do not move in step at equal frequencies.
    const float ny = PerlinNoise(perlinOffset, t * frequency.y);
    // Both coordinates come from the time and `perlinOffset` is left out, so on this axis
    // instances differ by `timeOffset` alone.
    const float nz = PerlinNoise(0.72f * t, 0.72f * t * frequency.z);
    // Noise of 0.5 means no sway; 0.75 with an amplitude of 10 gives 5.
    return {amplitude.x * (2 * nx - 1), amplitude.y * (2 * ny - 1), amplitude.z * (2 * nz - 1)};
}

void AutoPerlinPosition_Rect::Awake() {
    timeOffset = Random::Range(-100.0f, 100.0f);
    perlinOffset = Random::Range(-100.0f, 100.0f);
    rect = GetComponent<Engine::RectTransform>();
    if (rect)
        centerPosition = rect->anchoredPosition3D();
}

void AutoPerlinPosition_Rect::LateUpdate() {
    Engine::RectTransform* r = rect.Get();
    if (r == nullptr)
        return;
    const Vector3 displacement = PerlinDisplacement(Time::timeSinceLevelLoad() + timeOffset,
                                                    amplitude, frequency, perlinOffset);
    r->SetAnchoredPosition3D((deltaMode ? r->anchoredPosition3D() : centerPosition) + displacement);
}

void AutoPerlinRotation::Awake() {
    timeOffset = Random::Range(-100.0f, 100.0f);
    perlinOffset = Random::Range(-100.0f, 100.0f);
    startingRotation = transform().localRotation.eulerAngles();
}

void AutoPerlinRotation::LateUpdate() {
    const Vector3 displacement = PerlinDisplacement(Time::timeSinceLevelLoad() + timeOffset,
                                                    amplitude, frequency, perlinOffset);
    if (deltaMode)
        transform().Rotate(displacement);
    else
        transform().localRotation = Engine::Quaternion::Euler(startingRotation + displacement);
}

void AutoSinePosition_Rect::Awake() {
    rect = GetComponent<Engine::RectTransform>();
    if (rect)
        centerPosition = rect->anchoredPosition3D();
}

void AutoSinePosition_Rect::LateUpdate() {
    Engine::RectTransform* r = rect.Get();
    if (r == nullptr)
        return;
    const float s = Time::timeSinceLevelLoad();
    // A frequency of 2 is 2 radians a second, a full swing in about 3.14 seconds.
    r->SetAnchoredPosition3D(
        {centerPosition.x + amplitude.x * std::sin(offset.x + s * frequency.x),
         centerPosition.y + amplitude.y * std::sin(offset.y + s * frequency.y),
         centerPosition.z + amplitude.z * std::sin(offset.z + s * frequency.z)});
}
