#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"

// A blinking light: its mesh's shared material takes the emissive shader, and its emission
// flips sign every 0.3 seconds (-1, 1, -1, ...), starting at once.
class LightSpark : public Engine::Component {
public:
    static constexpr const char* kShader = "Mobile/DiffuseEmissive";
    static constexpr const char* kEmission = "_EmissionAmount";
    static constexpr double kPeriod = 0.3;  // seconds

    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    float emissionAmount = 1.0f;

    void Awake() override;

private:
    Engine::Routine Blink();
};
