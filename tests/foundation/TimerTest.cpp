/*
 * Drives a countdown timer with hand-fed steps instead of a real clock and counts the two events
 * it raises. The usual order is Reset to set the time, Unpause to let it run, then Update to take
 * time off. The whole seconds are the remaining time rounded up and are cached, so the tests also
 * fix when that number is refreshed and when a change is reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "foundation/Exceptions.h"
#include "foundation/timer/Timer.h"

namespace {

using Extensions::Timer::Timer;

// Each test gets a new fixture, so the timer begins paused and both counters begin at 0.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        timer.OnTimerExpired.Add([this] { ++expired; });
        timer.OnSecondsChanged.Add([this] { ++secondsChanged; });
    }

    Timer timer;
    int expired = 0;
    int secondsChanged = 0;
};

TEST_F(TimerTest, StartsPausedAtZeroAndExpiresOnTheFirstStep) {
    EXPECT_TRUE(timer.IsPaused());
    // Standing at 0 is not the same as being done: the timer has to expire first, which takes an
    // unpaused step.
    EXPECT_FALSE(timer.IsDone());
    EXPECT_EQ(timer.Time(), 0);
    EXPECT_EQ(timer.TimeInSeconds(), 0);
    timer.Update(0.1f);
    EXPECT_EQ(expired, 0);  // paused
    timer.Unpause();
    timer.Update(0.1f);
    EXPECT_EQ(expired, 1);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_EQ(timer.Time(), 0);
}

TEST_F(TimerTest, WholeSecondsChangeOnlyWhenTheShownNumberDoes) {
    timer.Reset(2.5f);
    timer.Unpause();
    EXPECT_EQ(timer.TimeInSeconds(), 3);
    // Setting up the timer moved the whole seconds from 0 to 3, so the count is cleared to see
    // just what the steps add.
    secondsChanged = 0;
    // 2.5 less 0.4 is 2.1, which still rounds up to 3. The next 0.2 leaves 1.9, which rounds up to
    // 2 and raises the event once.
    timer.Update(0.4f);
    EXPECT_EQ(timer.TimeInSeconds(), 3);
    EXPECT_EQ(secondsChanged, 0);
    timer.Update(0.2f);
    EXPECT_FLOAT_EQ(timer.Time(), 1.9f);
    EXPECT_EQ(timer.TimeInSeconds(), 2);
    EXPECT_EQ(secondsChanged, 1);
}

TEST_F(TimerTest, ExpiresOnceAndThenIgnoresUpdates) {
    timer.Reset(2);
    timer.Unpause();
    timer.Update(3);
    EXPECT_EQ(expired, 1);
    // The step overshoots by one second, but the time stops at 0 and does not go negative.
    EXPECT_EQ(timer.Time(), 0);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_EQ(timer.TimeInSeconds(), 0);
    const int changes = secondsChanged;
    timer.Update(1);
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(secondsChanged, changes);

    timer.Reset(0);  // already 0: no change of the whole seconds
    EXPECT_EQ(secondsChanged, changes);
    // Reset clears the done state and leaves the pause state as it was.
    EXPECT_FALSE(timer.IsDone());
    EXPECT_FALSE(timer.IsPaused());
}

TEST_F(TimerTest, AddTimeLeavesTheSecondsUntilTheNextUpdate) {
    timer.Reset(1.2f);
    timer.Unpause();
    timer.AddTime(5);
    EXPECT_FLOAT_EQ(timer.Time(), 6.2f);
    // The time is already 6.2, but the cached seconds still show the 2 from before. A step of 0 is
    // enough to refresh them to 7.
    EXPECT_EQ(timer.TimeInSeconds(), 2);
    timer.Update(0);
    EXPECT_EQ(timer.TimeInSeconds(), 7);
}

TEST_F(TimerTest, AddTimeThatExpiresUpdatesTheSecondsAtOnceEvenWhilePaused) {
    timer.Reset(3.5f);
    timer.Pause();
    secondsChanged = 0;
    // Pausing stops Update, not AddTime: 3.5 less 10 is held at 0 and expires at once, with one
    // change from 4 to 0.
    timer.AddTime(-10);
    EXPECT_EQ(expired, 1);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_EQ(timer.Time(), 0);
    EXPECT_EQ(timer.TimeInSeconds(), 0);
    EXPECT_EQ(secondsChanged, 1);
    timer.AddTime(0);  // a done timer left at 0 expires again
    EXPECT_EQ(expired, 2);
}

TEST_F(TimerTest, SecondsFollowAResetFromTheExpiryHandler) {
    // The handler restarts the timer while Update is still running. The seconds must be worked out
    // after the handlers return, or they would show 0 beside a time of 4.5. The unused second of
    // the step is not taken from the new time.
    timer.OnTimerExpired.Add([this] { timer.Reset(4.5f); });
    timer.Reset(1);
    timer.Unpause();
    timer.Update(2);
    EXPECT_FALSE(timer.IsDone());
    EXPECT_FLOAT_EQ(timer.Time(), 4.5f);
    EXPECT_EQ(timer.TimeInSeconds(), 5);
}

TEST_F(TimerTest, RefusesTimesWithoutAWholeSecondCount) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(Timer&)> act;
        const char* param;
    };
    // 3e9 and 1e10 are finite but exceed the 32-bit range of the whole seconds. An infinite step
    // is refused just when negative, as it would make the time endless.
    const Case cases[] = {
        {"negative start", [](Timer& t) { t.Reset(-1); }, "startTime"},
        {"NaN start", [&](Timer& t) { t.Reset(nan); }, "startTime"},
        {"huge start", [](Timer& t) { t.Reset(3e9f); }, "startTime"},
        {"infinite start", [&](Timer& t) { t.Reset(inf); }, "startTime"},
        {"NaN step", [&](Timer& t) { t.Update(nan); }, "deltaTime"},
        {"negative infinite step", [&](Timer& t) { t.Update(-inf); }, "deltaTime"},
        {"huge increment", [](Timer& t) { t.AddTime(1e10f); }, "timeIncrement"},
        {"NaN increment", [&](Timer& t) { t.AddTime(nan); }, "timeIncrement"},
    };
    for (const auto& c : cases) {
        Timer t;
        t.Reset(10);
        t.Unpause();
        try {
            c.act(t);
            ADD_FAILURE() << c.what;
        } catch (const Extensions::ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.what;
        }
        // A refused call must leave the timer as it was, so the argument has to be checked before
        // anything is stored.
        EXPECT_EQ(t.Time(), 10) << c.what;
        EXPECT_EQ(t.TimeInSeconds(), 10) << c.what;
        EXPECT_FALSE(t.IsDone()) << c.what;
    }
    try {
        // Minus 0.5 rounds up to 0, so testing the whole seconds alone would let it through.
        timer.Reset(-0.5f);
        ADD_FAILURE();
    } catch (const Extensions::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Starting time must be non-negative");
    }
    // The largest time whose ceiling fits, and an infinite step that simply expires.
    timer.Reset(2147483520.0f);
    // Floats near here are 128 apart, and the next one up, 2147483648, no longer fits in 32 bits.
    EXPECT_EQ(timer.TimeInSeconds(), 2147483520);
    timer.Unpause();
    timer.Update(inf);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_EQ(timer.TimeInSeconds(), 0);
}

}  // namespace
