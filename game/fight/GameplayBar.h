#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

// A fill bar that follows its target smoothly: each frame it closes a share of the gap, never
// faster than `maximumFillSpeed` per second.
class GameplayBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> fill;
    float maximumFillSpeed = 0.1f;
    float fillChangeRatio = 0.5f;
    float targetFillRatio = 0;
    float currentfillRatio = 0;

    float FillRatio() const { return targetFillRatio; }
    // Kept within 0..1.
    void SetFillRatio(float value);
    // Target and shown fill at once.
    void SetFillImmediate(float value);

    void Update() override;

private:
    void ApplyFill();
};
