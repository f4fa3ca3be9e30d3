#pragma once

#include <map>
#include <string>

#include "platform/fight/InputState.h"

namespace Fight {

// A keyboard that reports keystrokes but no releases (a terminal: a held key arrives again and
// again as the terminal repeats it) playing a pad through the pad's key bindings. A key counts
// as held from its first keystroke for `kFirstHoldSeconds` (terminals wait about half a second
// before they repeat a held key), then until `kRepeatHoldSeconds` after its latest keystroke.
// Each keystroke of a button key is a press of its own, so tapping fast strikes every time; a
// direction key lets go of the opposite direction at once. A terminal repeats only the last key
// held, so a button's keystroke stops the repeats of a direction held with it: the direction
// stays held for `kFirstHoldSeconds` after the button's keystroke, as after a first keystroke.
// A keyboard that does report releases plays through `Press` and `Release` instead: a key is
// held from its press to its release. Times are seconds of whatever clock the caller reads, the
// same for every call.
class KeyboardInput {
public:
    static constexpr double kFirstHoldSeconds = 0.55;
    static constexpr double kRepeatHoldSeconds = 0.15;

    explicit KeyboardInput(InputState& pad) : pad_(&pad) {}

    // A keystroke at `now`; false (and nothing done) for a key the pad does not bind.
    bool Keystroke(const std::string& key, double now);
    // The key is held from `now` for `seconds` (a button key: one press), as a key kept down
    // that long; false for a key the pad does not bind.
    bool Hold(const std::string& key, double now, double seconds);
    // A key pressed on a keyboard that reports releases: held until `Release`; false for a key
    // the pad does not bind.
    bool Press(const std::string& key);
    void Release(const std::string& key);
    // Lets go of the keys whose time is up.
    void Update(double now);
    // Lets go of every key held through this keyboard.
    void ReleaseAll();
    bool IsHeld(const std::string& key) const;

private:
    bool Down(const std::string& key, double releaseAt, bool freshPress);

    InputState* pad_;
    std::map<std::string, double> releaseAt_;
};

}  // namespace Fight
