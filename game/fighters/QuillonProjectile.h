#pragma once

#include "platform/engine/Engine.h"

// On a fired quill: the quill wears the skin material of the fighter that fired it.
class QuillonProjectile : public Engine::Component {
public:
    bool done = false;
    Engine::Ref<Engine::GameObject> parent;

    void Update() override;
};
