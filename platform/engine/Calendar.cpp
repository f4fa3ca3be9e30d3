/*
 * Derives calendar time from one anchor, a pair of calendar milliseconds and unscaled clock time,
 * plus the clock time elapsed since. Reads never move the anchor; setting or advancing the
 * calendar replaces both halves together, as changing one alone would make the time jump.
 */
#include "platform/engine/Calendar.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/engine/Runtime.h"

namespace Engine {
namespace {

std::int64_t SystemUtcMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The calendar reads `anchorMillis` at the unscaled clock time `anchorClock`.
struct CalendarState {
    bool anchored = false;
    std::int64_t anchorMillis = 0;
    double anchorClock = 0;
};

// The first use anchors to the system's time; later calls return the same anchor.
CalendarState& State() {
    CalendarState& state = Runtime::Current().RunState<CalendarState>();
    if (!state.anchored) {
        state.anchored = true;
        state.anchorMillis = SystemUtcMilliseconds();
        state.anchorClock = Runtime::Current().clock.unscaledTime;
    }
    return state;
}

}  // namespace

std::int64_t Calendar::UtcMilliseconds() {
    if (!Runtime::Exists())
        return SystemUtcMilliseconds();
    const CalendarState& state = State();
    const double since = Runtime::Current().clock.unscaledTime - state.anchorClock;
    return state.anchorMillis + static_cast<std::int64_t>(std::llround(since * 1000.0));
}

std::int64_t Calendar::LocalMilliseconds() {
    const std::int64_t utc = UtcMilliseconds();
    const std::time_t seconds = static_cast<std::time_t>(utc / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return utc;
    // tm_gmtoff is in seconds east of UTC: at two hours ahead, 7200 adds 7,200,000 milliseconds.
    return utc + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

void Calendar::SetUtcMilliseconds(std::int64_t millis) {
    if (!Runtime::Exists())
        return;
    // Going through State() marks the anchor as taken, so the next read does not overwrite
    // `millis` with the system's time.
    CalendarState& state = State();
    state.anchorMillis = millis;
    state.anchorClock = Runtime::Current().clock.unscaledTime;
}

void Calendar::Advance(double seconds) {
    if (!Runtime::Exists() || !std::isfinite(seconds))
        return;
    SetUtcMilliseconds(UtcMilliseconds() +
                       static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

}  // namespace Engine
