#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/fight/Types.h"

namespace Fight {

class Battle;
class Fighter;
class InputState;

// Writes a side's input at every fixed step, just before the battle reads it (an autopilot, or
// a network feed of the remote player).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Feed(InputState& input, const Battle& battle, const Fighter& self) = 0;
};

// The pad of a human-controlled side: two axes (horizontal: +1 right; vertical: +1 up) and the
// attack buttons, set directly, through bound keys or by the touch controls.
class InputState {
public:
    // Player 1 or 2; any other number throws std::out_of_range.
    static InputState& Player(int player);
    static InputState& Player1() { return Player(1); }

    void SetAxis(Axis axis, float value);
    // The set value plus held keys, within -1..1.
    float GetAxis(Axis axis) const;

    void SetButton(Button button, bool down);
    bool IsDown(Button button) const;
    // A tap: one press even when it is released before the next step.
    void Press(Button button);

    void SetKey(const std::string& key, bool down);
    bool IsKeyDown(const std::string& key) const { return keysDown_.count(key) != 0; }
    void BindKey(const std::string& key, Button button);
    void BindKey(const std::string& key, Axis axis, float value);
    void ClearBindings();
    // What a key is bound to: a button, or a direction on an axis (-1 or +1); none when unbound.
    std::optional<Button> BoundButton(const std::string& key) const;
    std::optional<std::pair<Axis, float>> BoundAxis(const std::string& key) const;
    // Arrows or WASD move; Z X C V or J K L I are buttons 1 to 4.
    void BindDefaultKeys();

    // The buttons pressed since the last call, one bit per button; clears them.
    unsigned TakePresses();
    unsigned PendingPresses() const { return presses_; }

    // Everything released and pending presses dropped; bindings and source stay.
    void Clear();

    void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
    InputSource* Source() const { return source_.get(); }
    void Poll(const Battle& battle, const Fighter& self);

private:
    struct Binding {
        bool isButton = true;
        Button button = Button::Button1;
        Axis axis = Axis::Horizontal;
        float value = 0;
    };

    template <typename F>
    void ChangingButtons(F change);

    std::array<float, 2> axes_{};
    std::array<bool, kButtonCount> buttons_{};
    std::set<std::string> keysDown_;
    std::map<std::string, Binding> bindings_;
    unsigned presses_ = 0;
    std::shared_ptr<InputSource> source_;
};

}  // namespace Fight
