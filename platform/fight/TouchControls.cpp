/*
 * Turns presses and stick moves on the on-screen controls into writes to player 1's InputState.
 * One process-wide rig, built on first use, owns the controls and the visible flag that new input
 * is tested against. Letting go works whether or not the rig is shown, so Hide and Reset can
 * release what is held without leaving it set in the pad.
 */
#include "platform/fight/TouchControls.h"

#include "platform/fight/InputState.h"

namespace Fight {

namespace {

struct Rig {
    bool visible = true;
    std::vector<std::unique_ptr<TouchControl>> controls;
};

void AddDefaults(Rig& rig);

// AddDefaults gets the new rig as an argument because calling TheRig() during this initialisation
// would re-enter it.
Rig& TheRig() {
    static Rig rig = [] {
        Rig r;
        AddDefaults(r);
        return r;
    }();
    return rig;
}

void AddDefaults(Rig& rig) {
    rig.controls.push_back(std::make_unique<TouchControl>("Joystick", TouchControlKind::Joystick));
    // Names count from one and enum values from zero: b = 0 gives "Button-1" mapped to Button1.
    for (int b = 0; b < kButtonCount; ++b)
        rig.controls.push_back(std::make_unique<TouchControl>(
            "Button-" + std::to_string(b + 1), TouchControlKind::Button, static_cast<Button>(b)));
}

}  // namespace

TouchControl::TouchControl(std::string name, TouchControlKind kind, Button button)
    : name_(std::move(name)), kind_(kind), button_(button) {
    colors_[static_cast<int>(ButtonState::Neutral)] = {1, 1, 1, 1};
    colors_[static_cast<int>(ButtonState::Pressed)] = {0.8f, 0.8f, 0.8f, 1};
    colors_[static_cast<int>(ButtonState::Disabled)] = {0.5f, 0.5f, 0.5f, 0.5f};
}

void TouchControl::Press() {
    if (!TouchControls::IsVisible() || kind_ != TouchControlKind::Button)
        return;
    pressed_ = true;
    InputState::Player1().SetButton(button_, true);
}

void TouchControl::Release() {
    // An idle control writes nothing, so releasing it does not clear a button that something else
    // has set.
    if (!pressed_)
        return;
    if (kind_ == TouchControlKind::Joystick) {
        SetStick(0, 0);
        return;
    }
    pressed_ = false;
    InputState::Player1().SetButton(button_, false);
}

void TouchControl::SetStick(float x, float y) {
    if (kind_ != TouchControlKind::Joystick)
        return;
    // Centring is accepted even while hidden; only a deflection is refused.
    if (!TouchControls::IsVisible() && (x != 0 || y != 0))
        return;
    // For a joystick, pressed means off centre, which is what lets Release know there is something
    // to undo.
    pressed_ = x != 0 || y != 0;
    InputState::Player1().SetAxis(Axis::Horizontal, x);
    InputState::Player1().SetAxis(Axis::Vertical, y);
}

Color TouchControl::StateColor(ButtonState state) const {
    return colors_[static_cast<std::size_t>(state)];
}

void TouchControl::SetStateColor(ButtonState state, Color color) {
    colors_[static_cast<std::size_t>(state)] = color;
}

void TouchControls::Show() {
    TheRig().visible = true;
}

void TouchControls::Hide() {
    for (auto& control : TheRig().controls)
        control->Release();
    TheRig().visible = false;
}

bool TouchControls::IsVisible() {
    return TheRig().visible;
}

// Returns the first match, or null for an unknown name. The pointer survives later AddControl
// calls, since the vector holds unique_ptrs, but not Reset.
TouchControl* TouchControls::FindControl(const std::string& name) {
    for (auto& control : TheRig().controls)
        if (control->name_ == name)
            return control.get();
    return nullptr;
}

std::vector<TouchControl*> TouchControls::Controls() {
    std::vector<TouchControl*> all;
    for (auto& control : TheRig().controls)
        all.push_back(control.get());
    return all;
}

// Names are not checked: after adding a duplicate, FindControl still returns the earlier control.
TouchControl& TouchControls::AddControl(const std::string& name, TouchControlKind kind,
                                        Button button) {
    auto& controls = TheRig().controls;
    controls.push_back(std::make_unique<TouchControl>(name, kind, button));
    return *controls.back();
}

void TouchControls::Reset() {
    Rig& rig = TheRig();
    // Release before clearing, or a held button would stay down in the pad with no control left to
    // release it.
    for (auto& control : rig.controls)
        control->Release();
    rig.controls.clear();
    AddDefaults(rig);
    rig.visible = true;
}

}  // namespace Fight
