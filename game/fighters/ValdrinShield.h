#pragma once

#include "platform/engine/Engine.h"

// On the thrown shield: the shield in flight wears the material of the shield its thrower holds.
class ValdrinShield : public Engine::Component {
public:
    static constexpr const char* kShieldNode = "escudo";

    bool done = false;
    Engine::Ref<Engine::GameObject> parent;
    Engine::Ref<Engine::GameObject> shield;

    void Update() override;

private:
    // Every "escudo" node below the thrower lends this object's mesh its skin's material.
    void TakeShieldMaterial(Engine::GameObject& thrower);
};
