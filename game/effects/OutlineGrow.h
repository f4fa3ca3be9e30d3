#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

// Grows or shrinks its label's outline towards `toThickness` by `growSpeed` every fixed step,
// then keeps it swinging about the target by one step.
class OutlineGrow : public Engine::Component {
public:
    float fromThickness = 0.0f;  // read by nothing: the growth starts from the label's width
    float toThickness = 0.0f;
    float growSpeed = 0.0f;
    Engine::Ref<Engine::RichText> myText;

    void Awake() override;

private:
    Engine::Routine Grow();
};
