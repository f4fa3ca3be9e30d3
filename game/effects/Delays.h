#pragma once

#include "platform/engine/Engine.h"

// Components that hold something back for a while.

// Holds its object's animator still for its first half second.
class AnimationDelay : public Engine::Component {
public:
    static constexpr float kDelay = 0.5f;

    void Start() override;

private:
    Engine::Routine EnableLater();
};

// Destroys its own object `destroyTime` seconds after its first frame.
class DestroyScript : public Engine::Component {
public:
    float destroyTime = 0.5f;

    void Start() override;
};
