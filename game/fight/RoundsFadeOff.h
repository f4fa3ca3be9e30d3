#pragma once

#include "platform/engine/Engine.h"

// Fades the image of its object out, step by step, once it has been shown for two seconds.
class RoundsFadeOff : public Engine::Component {
public:
    float time = 0;
    Engine::Color color;

    static constexpr float kDelay = 2.0f;
    static constexpr float kAlphaStep = 0.02f;

    void Start() override;
    void FixedUpdate() override;
};
