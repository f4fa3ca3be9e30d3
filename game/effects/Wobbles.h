#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

// Components that sway their object about where it was created, late in every frame.

// The Perlin sway at time `t` (seconds): per axis, `amplitude` times a noise value in -1..1.
Engine::Vector3 PerlinDisplacement(float t, Engine::Vector3 amplitude, Engine::Vector3 frequency,
                                   float perlinOffset);

// Sways an interface element's anchored position with Perlin noise.
class AutoPerlinPosition_Rect : public Engine::Component {
public:
    Engine::Vector3 amplitude{0, 0, 0};
    Engine::Vector3 frequency{0, 0, 0};
    // Adds each frame's sway to the current position (it wanders) instead of placing the
    // element at its centre plus the sway.
    bool deltaMode = false;
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Vector3 centerPosition{0, 0, 0};
    float timeOffset = 0.0f;
    float perlinOffset = 0.0f;

    void Awake() override;
    void LateUpdate() override;
};

// Sways its object's local rotation with Perlin noise.
class AutoPerlinRotation : public Engine::Component {
public:
    Engine::Vector3 amplitude{0, 0, 0};
    Engine::Vector3 frequency{0, 0, 0};
    // Turns by each frame's sway (it accumulates) instead of the starting rotation plus sway.
    bool deltaMode = false;
    Engine::Vector3 startingRotation{0, 0, 0};
    float timeOffset = 0.0f;
    float perlinOffset = 0.0f;

    void Awake() override;
    void LateUpdate() override;
};

// Moves an interface element's anchored position along a sine per axis about its centre.
class AutoSinePosition_Rect : public Engine::Component {
public:
    Engine::Vector3 amplitude{0, 0, 0};
    Engine::Vector3 frequency{0, 0, 0};
    Engine::Vector3 offset{0, 0, 0};
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Vector3 centerPosition{0, 0, 0};

    void Awake() override;
    void LateUpdate() override;
};
