#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/fight/Types.h"

namespace Fight {

enum class TouchControlKind { Button, Joystick };
enum class ButtonState { Neutral = 0, Pressed = 1, Disabled = 2 };

// A control of the on-screen rig. Buttons and the joystick write into player 1's pad.
class TouchControl {
public:
    TouchControl(std::string name, TouchControlKind kind, Button button = Button::Button1);

    const std::string& Name() const { return name_; }
    TouchControlKind Kind() const { return kind_; }
    Button MappedButton() const { return button_; }

    // Ignored while the rig is hidden.
    void Press();
    void Release();
    bool IsPressed() const { return pressed_; }
    void SetStick(float x, float y);

    Color StateColor(ButtonState state) const;
    void SetStateColor(ButtonState state, Color color);

private:
    friend class TouchControls;
    std::string name_;
    TouchControlKind kind_;
    Button button_;
    bool pressed_ = false;
    std::array<Color, 3> colors_;
};

// The on-screen touch controls: "Joystick" and "Button-1" to "Button-4" unless changed.
class TouchControls {
public:
    static void Show();
    // Hiding lets go of whatever was held, so no button stays down behind a popup.
    static void Hide();
    static bool IsVisible();

    static TouchControl* FindControl(const std::string& name);
    static std::vector<TouchControl*> Controls();
    static TouchControl& AddControl(const std::string& name, TouchControlKind kind,
                                    Button button = Button::Button1);
    // The default rig, shown.
    static void Reset();
};

}  // namespace Fight
