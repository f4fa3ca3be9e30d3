/*
 * Collects a player's input from axis values, buttons and keys, and answers what is held now and
 * what was pressed since the last look. Held state is worked out on request from the stored values
 * and, through their bindings, the keys that are down. Presses are kept apart as bits that stay
 * until TakePresses or Clear, so a short tap is not lost between two steps. Poll lets an attached
 * source feed the same state.
 */
#include "platform/fight/InputState.h"

#include <algorithm>
#include <stdexcept>

namespace Fight {

namespace {

unsigned Bit(Button button) {
    return 1u << static_cast<unsigned>(button);
}
std::size_t Index(Button button) {
    return static_cast<std::size_t>(button);
}
std::size_t Index(Axis axis) {
    return static_cast<std::size_t>(axis);
}

}  // namespace

InputState& InputState::Player(int player) {
    // Both states are made on the first call and live until the program ends, so the reference can
    // be kept. Only player 1 starts with keys.
    static InputState players[2] = {[] {
                                        InputState p1;
                                        p1.BindDefaultKeys();
                                        return p1;
                                    }(),
                                    InputState{}};
    if (player != 1 && player != 2)
        throw std::out_of_range("player must be 1 or 2");
    return players[player - 1];
}

void InputState::SetAxis(Axis axis, float value) {
    axes_[Index(axis)] = std::clamp(value, -1.0f, 1.0f);
}

float InputState::GetAxis(Axis axis) const {
    float value = axes_[Index(axis)];
    // Keys add to the stored value: left and right together give -1 + 1 = 0, and two keys for left
    // give -2, limited to -1 below.
    for (const auto& key : keysDown_) {
        auto it = bindings_.find(key);
        if (it != bindings_.end() && !it->second.isButton && it->second.axis == axis)
            value += it->second.value;
    }
    return std::clamp(value, -1.0f, 1.0f);
}

bool InputState::IsDown(Button button) const {
    if (buttons_[Index(button)])
        return true;
    for (const auto& key : keysDown_) {
        auto it = bindings_.find(key);
        if (it != bindings_.end() && it->second.isButton && it->second.button == button)
            return true;
    }
    return false;
}

// Runs a change and records a press for each button that was up before and is down after it. A
// second key for a button already held adds no press, nor does a repeated key-down.
template <typename F>
void InputState::ChangingButtons(F change) {
    std::array<bool, kButtonCount> before{};
    for (int b = 0; b < kButtonCount; ++b)
        before[b] = IsDown(static_cast<Button>(b));
    change();
    for (int b = 0; b < kButtonCount; ++b) {
        const auto button = static_cast<Button>(b);
        if (!before[b] && IsDown(button))
            presses_ |= Bit(button);
    }
}

void InputState::SetButton(Button button, bool down) {
    ChangingButtons([&] { buttons_[Index(button)] = down; });
}

// Records the press without holding the button down, so IsDown does not change.
void InputState::Press(Button button) {
    presses_ |= Bit(button);
}

void InputState::SetKey(const std::string& key, bool down) {
    ChangingButtons([&] {
        if (down)
            keysDown_.insert(key);
        else
            keysDown_.erase(key);
    });
}

// A key has one binding, so this replaces an earlier one, even of an axis; the axis fields are
// only filler.
void InputState::BindKey(const std::string& key, Button button) {
    bindings_[key] = Binding{true, button, Axis::Horizontal, 0};
}

void InputState::BindKey(const std::string& key, Axis axis, float value) {
    bindings_[key] = Binding{false, Button::Button1, axis, value};
}

void InputState::ClearBindings() {
    bindings_.clear();
}

std::optional<Button> InputState::BoundButton(const std::string& key) const {
    auto it = bindings_.find(key);
    if (it == bindings_.end() || !it->second.isButton)
        return std::nullopt;
    return it->second.button;
}

std::optional<std::pair<Axis, float>> InputState::BoundAxis(const std::string& key) const {
    auto it = bindings_.find(key);
    if (it == bindings_.end() || it->second.isButton)
        return std::nullopt;
    return std::pair{it->second.axis, it->second.value};
}

void InputState::BindDefaultKeys() {
    for (const char* key : {"LeftArrow", "a"})
        BindKey(key, Axis::Horizontal, -1);
    for (const char* key : {"RightArrow", "d"})
        BindKey(key, Axis::Horizontal, 1);
    for (const char* key : {"UpArrow", "w"})
        BindKey(key, Axis::Vertical, 1);
    for (const char* key : {"DownArrow", "s"})
        BindKey(key, Axis::Vertical, -1);
    const char* buttons[kButtonCount][2] = {{"z", "j"}, {"x", "k"}, {"c", "l"}, {"v", "i"}};
    for (int b = 0; b < kButtonCount; ++b)
        for (const char* key : buttons[b])
            BindKey(key, static_cast<Button>(b));
}

// Taking empties the record, so a second call before the next press gives 0.
unsigned InputState::TakePresses() {
    const unsigned taken = presses_;
    presses_ = 0;
    return taken;
}

// Bindings and the attached source stay. A key still held counts as up until SetKey reports it
// down again.
void InputState::Clear() {
    axes_ = {};
    buttons_ = {};
    keysDown_.clear();
    presses_ = 0;
}

void InputState::Poll(const Battle& battle, const Fighter& self) {
    if (source_)
        source_->Feed(*this, battle, self);
}

}  // namespace Fight
