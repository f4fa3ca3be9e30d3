#pragma once

#include "platform/engine/Engine.h"

// Components that keep their object turning, each by its own rule.

// Turns about its own axes by `revolutionsPerSecond` full turns a second.
class AutoRotation : public Engine::Component {
public:
    Engine::Vector3 revolutionsPerSecond{0, 0, 0};

    void Update() override;
};

// Turns about its own y axis, `speed` degrees a second.
class Ring1 : public Engine::Component {
public:
    float speed = 60.0f;

    void Update() override;
};

// Keeps the world Euler angles it started with and turns them about y, 100 degrees a second.
class Rotate : public Engine::Component {
public:
    Engine::Vector3 angle{0, 0, 0};

    void Start() override;
    void Update() override;
};

// A loading spinner: turns about its own z axis, `speed` × 500 degrees a second.
class RotateLoading : public Engine::Component {
public:
    float speed = 0.0f;

    void Update() override;
};

// Turns about its own x axis, `rotate` degrees a second.
class Rotor : public Engine::Component {
public:
    float rotate = 2000.0f;

    void Update() override;
};

// Turns about its own y axis by `speed` degrees every frame, however long the frame.
class Rotor1 : public Engine::Component {
public:
    float speed = 2000.0f;

    void Update() override;
};
