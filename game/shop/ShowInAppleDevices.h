#pragma once

#include "platform/engine/Engine.h"

// Keeps its object only on Apple phones.
class ShowInAppleDevices : public Engine::Component {
public:
    void Start() override;
};
