#pragma once

#include <cstdint>

#include "foundation/observed/ObservedValue.h"
#include "platform/engine/Event.h"

namespace Extensions::Timer {

// A countdown driven by its owner, who hands it each frame's elapsed time. It reports expiry and
// publishes the remaining time rounded up to whole seconds, so a display redraws only when the
// shown number changes. Created paused at 0.
//
// The remaining time always has a whole-second ceiling that fits an int: an operation that would
// leave it out of that range (a huge time or NaN) throws ArgumentException and changes nothing.
class Timer {
public:
    Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    float Time() const { return time; }
    std::int32_t TimeInSeconds() const { return timeInSeconds.Value(); }
    bool IsDone() const { return isDone; }
    bool IsPaused() const { return isPaused; }

    // Counts down unless paused or done; expiry sets the time to 0 and raises OnTimerExpired,
    // then the whole seconds follow the time (including anything an expiry handler did).
    void Update(float deltaTime);
    // Runs paused or done too, and does not clear IsDone. The whole seconds are left as they were
    // unless the increment expires the timer, when they follow at once.
    void AddTime(float timeIncrement);
    // Throws ArgumentException ("startTime") for a negative start; keeps the paused flag.
    void Reset(float startTime);
    void Pause() { isPaused = true; }
    void Unpause() { isPaused = false; }

    ::Engine::Event<> OnTimerExpired;
    ::Engine::Event<> OnSecondsChanged;

private:
    void CheckIfClockExpired();
    void NotifySecondsChanged();
    void UpdateSeconds();

    float time = 0;
    ObservedValue::ObservedValue<std::int32_t> timeInSeconds{0};
    bool isDone = false;
    bool isPaused = true;
};

}  // namespace Extensions::Timer
