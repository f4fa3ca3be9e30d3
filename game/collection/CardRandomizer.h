#pragma once

#include "platform/engine/Engine.h"

// Fills the cards below it with fighters drawn at random (decorative card sets).
class CardRandomizer : public Engine::Component {
public:
    void Awake() override;
};
