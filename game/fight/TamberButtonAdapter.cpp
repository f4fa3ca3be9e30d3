/*
 * Looks the control up by name at every call and changes its neutral colour; if none is found,
 * nothing happens.
 */
#include "game/fight/TamberButtonAdapter.h"

#include "platform/fight/TouchControls.h"

void TamberButtonAdapter::SetButtonEnabled(bool value) {
    Fight::TouchControl* control = Fight::TouchControls::FindControl(controlName);
    if (control == nullptr)
        return;
    control->SetStateColor(
        Fight::ButtonState::Neutral,
        Fight::Color{0.75f, 0.75f, 0.75f, value ? kEnabledAlpha : kDisabledAlpha});
}
