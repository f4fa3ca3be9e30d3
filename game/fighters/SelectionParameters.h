#pragma once

#include "platform/engine/Engine.h"

// On a fighter model's template: where the model stands in the menu views, and the switch of its
// materials to the outline shader.
class SelectionParameters : public Engine::Component {
public:
    static constexpr const char* kKeptShader = "Mobile/Particles/Alpha Blended";
    static constexpr const char* kOutlineShader = "Hidden/Velka Shade 2/Variants/Mobile Outline";
    static constexpr const char* kProjectorShader = "Projector/Multiply";
    static constexpr const char* kFightScene = "FenraTrainingRoom";

    Engine::Vector3 position;
    // Euler angles in degrees.
    Engine::Vector3 rotation;

    // Places a model in a menu view from its parameters, when it has them.
    static void ApplyTo(Engine::GameObject& model);

    void Awake() override;
};
