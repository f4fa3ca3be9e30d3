#pragma once

#include <string>

#include "platform/engine/Engine.h"

// Dims an on-screen touch button of the fighting package while it cannot be used. The button
// is the control of the touch-controls rig with that name.
class TamberButtonAdapter : public Engine::Component {
public:
    std::string controlName;

    static constexpr float kEnabledAlpha = 0.75f;
    static constexpr float kDisabledAlpha = 0.25f;

    // The button's neutral colour: light grey, more or less transparent.
    void SetButtonEnabled(bool value);
};
