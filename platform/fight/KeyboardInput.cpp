#include "platform/fight/KeyboardInput.h"

#include <algorithm>
#include <limits>

namespace Fight {

bool KeyboardInput::Keystroke(const std::string& key, double now) {
    const bool repeat = pad_->IsKeyDown(key) && releaseAt_.count(key) != 0;
    const double until = repeat ? now + kRepeatHoldSeconds : now + kFirstHoldSeconds;
    if (pad_->BoundButton(key)) {
        // The terminal now repeats this key, not the direction held with it: no repeat will
        // say the direction is still held, so it counts as held as long as after a first stroke.
        for (auto& [held, releaseAt] : releaseAt_)
            if (pad_->BoundAxis(held) && pad_->IsKeyDown(held))
                releaseAt = std::max(releaseAt, now + kFirstHoldSeconds);
    }
    return Down(key, until, true);
}

bool KeyboardInput::Press(const std::string& key) {
    return Down(key, std::numeric_limits<double>::infinity(), true);
}

void KeyboardInput::Release(const std::string& key) {
    if (releaseAt_.erase(key) != 0)
        pad_->SetKey(key, false);
}

bool KeyboardInput::Hold(const std::string& key, double now, double seconds) {
    // A key already held here gets more time but no second press, unlike in Keystroke.
    const bool repeat = pad_->IsKeyDown(key) && releaseAt_.count(key) != 0;
    return Down(key, now + std::max(0.0, seconds), !repeat);
}

bool KeyboardInput::Down(const std::string& key, double until, bool press) {
    const auto button = pad_->BoundButton(key);
    const auto axis = pad_->BoundAxis(key);
    if (!button && !axis)
        return false;
    if (axis) {
        // Left then right means right now, not both at once.
        for (auto it = releaseAt_.begin(); it != releaseAt_.end();) {
            const auto other = pad_->BoundAxis(it->first);
            if (it->first != key && other && other->first == axis->first &&
                other->second * axis->second < 0) {
                pad_->SetKey(it->first, false);
                it = releaseAt_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The time only grows while the key is down: struck at 10.0 it ends at 10.55, and a repeat at
    // 10.1 asks for 10.25, so 10.55 stays.
    auto [it, inserted] = releaseAt_.try_emplace(key, until);
    if (!inserted)
        it->second = std::max(it->second, until);
    // If the pad was cleared meanwhile the old time means nothing, so the new one replaces it.
    if (!pad_->IsKeyDown(key)) {
        it->second = until;
        pad_->SetKey(key, true);
    }
    // A press even while the button is down (by this key or another bound to it).
    if (button && press)
        pad_->Press(*button);
    return true;
}

void KeyboardInput::Update(double now) {
    for (auto it = releaseAt_.begin(); it != releaseAt_.end();) {
        if (it->second <= now) {
            pad_->SetKey(it->first, false);
            it = releaseAt_.erase(it);
        } else {
            ++it;
        }
    }
}

void KeyboardInput::ReleaseAll() {
    for (const auto& [key, until] : releaseAt_)
        pad_->SetKey(key, false);
    releaseAt_.clear();
}

bool KeyboardInput::IsHeld(const std::string& key) const {
    return releaseAt_.count(key) != 0 && pad_->IsKeyDown(key);
}

}  // namespace Fight
