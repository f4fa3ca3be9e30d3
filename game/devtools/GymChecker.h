#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

// An empty check component: it takes its object's label and does nothing with it.
class GymChecker : public Engine::Component {
public:
    Engine::Ref<Engine::Text> text;

    void Awake() override { text = GetComponent<Engine::Text>(); }
    void Update() override {}
};
