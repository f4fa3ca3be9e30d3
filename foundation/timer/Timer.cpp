#include "foundation/timer/Timer.h"

#include <cmath>

#include "foundation/Exceptions.h"

namespace Extensions::Timer {

namespace {

// The whole seconds a remaining time shows; checked so that no time makes the count undefined.
bool CeilingFits(float time) {
    const double c = std::ceil(static_cast<double>(time));
    return c >= -2147483648.0 && c <= 2147483647.0;
}

// Times at or below 0 expire to 0, so only a time above 0 (or NaN) has to fit.
void CheckRemaining(float time, const char* paramName) {
    if (!(time <= 0.0f) && !CeilingFits(time))
        throw ArgumentException("The remaining time must fit a whole number of seconds.",
                                paramName);
}

}  // namespace

Timer::Timer() {
    timeInSeconds.OnValueChanged.Add(this, &Timer::NotifySecondsChanged);
    Reset(0.0f);
}

void Timer::Update(float deltaTime) {
    if (isPaused || isDone)
        return;
    CheckRemaining(time - deltaTime, "deltaTime");
    time -= deltaTime;
    CheckIfClockExpired();
    UpdateSeconds();
}

void Timer::AddTime(float timeIncrement) {
    CheckRemaining(time + timeIncrement, "timeIncrement");
    time += timeIncrement;
    if (time <= 0.0f) {
        CheckIfClockExpired();
        UpdateSeconds();
    }
}

void Timer::Reset(float startTime) {
    if (startTime < 0.0f)
        throw ArgumentException("Starting time must be non-negative", "startTime");
    CheckRemaining(startTime, "startTime");
    time = startTime;
    timeInSeconds.SetValue(static_cast<std::int32_t>(std::ceil(startTime)));
    isDone = false;
}

void Timer::CheckIfClockExpired() {
    if (time > 0.0f)
        return;
    isDone = true;
    time = 0.0f;
    OnTimerExpired.Invoke();
}

void Timer::NotifySecondsChanged() {
    OnSecondsChanged.Invoke();
}

void Timer::UpdateSeconds() {
    timeInSeconds.SetValue(static_cast<std::int32_t>(std::ceil(time)));
}

}  // namespace Extensions::Timer
