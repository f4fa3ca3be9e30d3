#pragma once

#include "platform/engine/Engine.h"

// On a projectile's effect: once the projectile flies, the effect lies flat in the fight's
// plane and, when the projectile flies mirrored, turns round with its direct children.
class OrientedParticle : public Engine::Component {
public:
    bool done = false;

    void Update() override;
};
