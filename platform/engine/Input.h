#pragma once

#include <cstdint>

namespace Engine {

enum class KeyCode { Escape = 27, Return = 13, Space = 32 };

// The keyboard as the game reads it. Headless, keys are pressed and released by the front end
// or a test; a change made between frames is seen during the next frame, one made during a
// frame from the frame after.
class Input {
public:
    static bool GetKey(KeyCode key);
    // Only during the frame that sees the key go down (up).
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
};

}  // namespace Engine
