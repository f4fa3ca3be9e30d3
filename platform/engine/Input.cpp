/*
 * Remembers for each key whether it is held and the frame numbers that see its latest press and
 * release, so the down and up queries are mere comparisons with the running frame and no stamp
 * needs clearing.
 */
#include "platform/engine/Input.h"

#include <map>

#include "platform/engine/Runtime.h"

namespace Engine {

namespace {

struct KeyState {
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
};

struct Keyboard {
    std::map<KeyCode, KeyState> keys;
};

KeyState& StateOf(KeyCode key) {
    return Runtime::Current().RunState<Keyboard>().keys[key];
}

// The frame that sees a change made now: this frame's hooks have run or are running.
std::int64_t SeeingFrame() {
    return Runtime::Current().clock.frameCount + 1;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return StateOf(key).held;
}

bool Input::GetKeyDown(KeyCode key) {
    return StateOf(key).downFrame == Runtime::Current().clock.frameCount;
}

bool Input::GetKeyUp(KeyCode key) {
    return StateOf(key).upFrame == Runtime::Current().clock.frameCount;
}

void Input::PressKey(KeyCode key) {
    KeyState& state = StateOf(key);
    // A second press while the key is held keeps the first stamp; restamping would make GetKeyDown
    // true again in the middle of one hold.
    if (state.held)
        return;
    state.held = true;
    state.downFrame = SeeingFrame();
}

void Input::ReleaseKey(KeyCode key) {
    KeyState& state = StateOf(key);
    if (!state.held)
        return;
    state.held = false;
    state.upFrame = SeeingFrame();
}

}  // namespace Engine
