#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

// A player's selection marker: it pulses while that player is to pick.
class PlayerSelectorMark : public Engine::Component {
public:
    bool player = true;  // player 1's marker; false: player 2's
    Engine::Ref<Engine::Image> myImage;
    float amount = 0.015f;

    void Start() override;
    void FixedUpdate() override;
};
