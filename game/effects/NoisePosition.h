#pragma once

#include "platform/engine/Engine.h"

// Drifts its object about its starting local position: one move after another, each towards a
// random point of a flat disc, each of a slightly random length.
class NoisePosition : public Engine::Component {
public:
    float submovementAmplitude = 0.5f;
    float submovementPeriod = 1.0f;  // seconds
    float subMovementPeriodVariation = 0.2f;
    Engine::Vector3 initialLocalPosition{0, 0, 0};
    Engine::Vector3 offsetPosition{0, 0, 0};

    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Routine Drift();
};
