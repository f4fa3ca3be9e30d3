/*
 * Checks the engine's calendar, which starts from the system clock and then advances with the
 * simulated frames. Tests may set it or move it by hand, and that must leave the game time alone.
 * Without a runtime it reads the system clock directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

class CalendarTest : public EngineFixture {};

std::int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST_F(CalendarTest, StartsAtTheSystemTimeAndFollowsTheEngineClock) {
    const std::int64_t start = Engine::Calendar::UtcMilliseconds();
    EXPECT_NEAR(static_cast<double>(start), static_cast<double>(SystemMillis()), 5000.0);
    runtime->RunFor(3600);  // an hour of the simulated clock, in no time
    EXPECT_NEAR(static_cast<double>(Engine::Calendar::UtcMilliseconds() - start), 3600e3, 20.0);
}

TEST_F(CalendarTest, TestsSetItAndTheFrontEndMovesItWithoutTouchingGameTime) {
    Engine::Calendar::SetUtcMilliseconds(1700000000000);
    EXPECT_EQ(Engine::Calendar::UtcMilliseconds(), 1700000000000);
    const double gameTime = Engine::Time::timeAsDouble();
    Engine::Calendar::Advance(86400);
    // Advance takes seconds: 86400 of them add 86400000 ms, and the half-second tick below adds
    // another 500.
    EXPECT_EQ(Engine::Calendar::UtcMilliseconds(), 1700086400000);
    EXPECT_EQ(Engine::Time::timeAsDouble(), gameTime);
    runtime->Tick(0.5f);
    EXPECT_EQ(Engine::Calendar::UtcMilliseconds(), 1700086400500);
}

TEST_F(CalendarTest, TheLocalReadingIsTheUtcOneInTheSystemsTimeZone) {
    const char* previous = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    // POSIX counts offsets west of UTC as positive, hence the minus sign for a zone ahead of it.
    setenv("TZ", "UTC-2", 1);  // two hours east of UTC, no daylight time
    tzset();
    Engine::Calendar::SetUtcMilliseconds(1700000000000);
    EXPECT_EQ(Engine::Calendar::LocalMilliseconds(), 1700000000000 + 2 * 3600 * 1000);
    // The zone belongs to the whole process, so it is put back, or removed if it was not set, and
    // tzset makes the C library read it again.
    if (previous != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(CalendarWithoutRuntimeTest, ReadsTheSystemClock) {
    EXPECT_NEAR(static_cast<double>(Engine::Calendar::UtcMilliseconds()),
                static_cast<double>(SystemMillis()), 1000.0);
}

}  // namespace
