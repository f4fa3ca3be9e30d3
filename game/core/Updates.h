#pragma once

#include "platform/engine/Engine.h"

// Holds no behaviour; kept for the scenes that carry it.
class Updates : public Engine::Component {
public:
    void Start() override {}
};
