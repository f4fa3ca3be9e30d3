#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/fight/KeyboardInput.h"

// Player 1's keys as a player in a terminal or a script uses them: the pad's keys (arrows or
// W A S D move, Z X C V or J K L I are buttons 1 to 4) through a keyboard that sends no key
// releases (or, where the terminal reports them, one that does), and P or Escape, which pause a
// fight and resume it (Escape is the back key elsewhere). Times are seconds of the caller's clock.
class PlayerKeys {
public:
    static constexpr const char* kBindings =
        "Move: arrows or W A S D   Buttons 1-4: Z X C V or J K L I   Pause: P or Esc";
    static constexpr const char* kKeyNames =
        "Left, Right, Up, Down, W, A, S, D, Z, X, C, V, J, K, L, I, P or Escape";

    PlayerKeys();

    // The key's own name ("RightArrow", "z", "p", "Escape") from what a player calls it
    // ("Right", "right", "RightArrow", "Z", "Esc"...); none for any other key.
    static std::optional<std::string> KeyName(std::string_view name);
    static bool IsPauseKey(const std::string& key) { return key == "p" || key == "Escape"; }

    // One keystroke of a key by its own name; false when it does nothing now (a pause key with
    // no fight to pause or resume and, for P, nothing else to do).
    bool Stroke(const std::string& key, double now);
    // A key pressed and let go on a keyboard that reports releases (a pause key acts on its
    // press only); false when the press does nothing now.
    bool Press(const std::string& key);
    void Release(const std::string& key);
    // The key held for `seconds` (a pause key: one keystroke).
    bool Hold(const std::string& key, double now, double seconds);
    // Before each frame: lets go of the keys whose time is up.
    void BeforeFrame(double now);
    // After each frame: the back key, pressed for one frame, is let go.
    void AfterFrame();
    void ReleaseAll();

private:
    bool Pause(const std::string& key);

    Fight::KeyboardInput keyboard_;
    bool backKeyDown_ = false;
};
