/*
 * Setters move the target, and Update brings the shown fill towards it.
 */
#include "game/fight/GameplayBar.h"

#include <algorithm>

#include "foundation/system/FloatExtensions.h"

using Extensions::System::ClampToUnit;

void GameplayBar::SetFillRatio(float value) {
    targetFillRatio = ClampToUnit(value);
}

void GameplayBar::SetFillImmediate(float value) {
    targetFillRatio = currentfillRatio = ClampToUnit(value);
    ApplyFill();
}

void GameplayBar::Update() {
    const float limit = maximumFillSpeed * Engine::Time::deltaTime();
    // With the default values, a gap of 0.5 asks for a step of 0.25, but a frame of 0.02 seconds
    // allows 0.002.
    const float step =
        std::clamp((targetFillRatio - currentfillRatio) * fillChangeRatio, -limit, limit);
    currentfillRatio += step;
    ApplyFill();
}

void GameplayBar::ApplyFill() {
    if (Engine::Image* image = fill.Get())
        image->SetFillAmount(currentfillRatio);
}
