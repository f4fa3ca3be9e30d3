#pragma once

#include <cstdint>

namespace Engine {

// The device's calendar clock (dates, Unix milliseconds). It is injected like the frame clock:
// it starts at the system's time when a runtime first reads it and then follows the runtime's
// unscaled clock, so a simulated hour is an hour of the calendar too. Tests set it, and the
// front end moves it forward; without a runtime it reads the system clock.
class Calendar {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t UtcMilliseconds();
    // The local wall clock (the C library's time zone) in milliseconds since 1970-01-01 00:00,
    // counted as if it were UTC.
    static std::int64_t LocalMilliseconds();
    // From now on the calendar reads `millis` and runs on from there.
    static void SetUtcMilliseconds(std::int64_t millis);
    // Moves the calendar by `seconds` (forward when positive); the frame clock is not touched.
    static void Advance(double seconds);
};

}  // namespace Engine
