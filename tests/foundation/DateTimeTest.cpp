/*
 * Checks dates, time spans, Unix time conversions, working-day helpers, local time and the current
 * time. Ticks of 100 nanoseconds underlie these checks, so many expected values are tick counts or
 * offsets from UnixEpochTicks. Most tests are pure arithmetic, but two touch state outside
 * themselves: the LocalTimeTest fixture replaces the process time zone and puts it back, and the
 * last test sets the engine's calendar clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "foundation/DateTime.h"
#include "foundation/Exceptions.h"
#include "foundation/system/DateTimeExtensions.h"
#include "platform/engine/Engine.h"

namespace {

using Extensions::DateTime;
using Extensions::DateTimeKind;
using Extensions::DayOfWeek;
using Extensions::TimeSpan;
using namespace Extensions::System;

// Fills in zero milliseconds so that the kind, the last constructor argument, can be given.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

TEST(DateTimeTest, CalendarFieldsRoundTrip) {
    // 29 February exists only in leap years, so this date also exercises the leap day.
    const DateTime t(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
    // Seven decimals show the full tick resolution: 250 ms are 2,500,000 ticks.
    EXPECT_EQ(t.ToString(), "2024-02-29 13:45:30.2500000");
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    // The last day plus one day less one tick is the last moment that can be represented.
    EXPECT_EQ(DateTime(9999, 12, 31).AddTicks(TimeSpan::TicksPerDay - 1).Ticks(),
              DateTime::MaxTicks);
}

TEST(TimeSpanTest, MillisecondsBeyondWhatTicksHoldSaturate) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t ms, ticks;
    };
    // One millisecond is 10,000 ticks, so 922,337,203,685,477 ms is the most that fits in 64 bits.
    // That value must convert exactly, and one more must stop at the maximum instead of
    // overflowing. The same holds at the negative end, where -kMost ends at the minimum.
    const Case cases[] = {
        {kMost, kMost},
        {-kMost, kLeast},
        {kLeast, kLeast},
        {kMost / TimeSpan::TicksPerMillisecond,
         kMost / TimeSpan::TicksPerMillisecond * TimeSpan::TicksPerMillisecond},
        {kMost / TimeSpan::TicksPerMillisecond + 1, kMost},
        {-1500, -15'000'000},
        {86'400'000, TimeSpan::TicksPerDay},
    };
    for (const Case& c : cases) {
        // Names the failing row, as the assertion itself would show only the ticks.
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(TimeSpan::FromMilliseconds(c.ms).Ticks(), c.ticks);
    }
}

TEST(DateTimeTest, OutOfRangeValuesThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2000, 1, 1, 24), Extensions::ArgumentOutOfRangeException);
    // A single argument is a tick count, and ticks start at 0 for 0001-01-01.
    EXPECT_THROW(DateTime(-1), Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks).AddTicks(1), Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0).AddTicks(-1), Extensions::ArgumentOutOfRangeException);
}

// The most negative span has no positive counterpart; it lies beyond every date all the same.
TEST(DateTimeTest, AddingTheExtremeSpansThrows) {
    const std::int64_t spans[] = {std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max()};
    for (const DateTime date : {DateTime(0), DateTime(DateTime::MaxTicks)})
        for (const std::int64_t ticks : spans) {
            EXPECT_THROW(date.Add(TimeSpan{ticks}), Extensions::ArgumentOutOfRangeException)
                << date.Ticks() << " + " << ticks;
            // Subtracting by negating the span would overflow for the minimum, as +2^63 does not
            // fit; the range error has to come out all the same.
            EXPECT_THROW(date - TimeSpan{ticks}, Extensions::ArgumentOutOfRangeException)
                << date.Ticks() << " - " << ticks;
        }
    // The longest moves that still succeed go from one end of the range to the other.
    EXPECT_EQ((DateTime(DateTime::MaxTicks) - TimeSpan{DateTime::MaxTicks}).Ticks(), 0);
    EXPECT_EQ((DateTime(0) - TimeSpan{-DateTime::MaxTicks}).Ticks(), DateTime::MaxTicks);
}

TEST(DateTimeExtensionsTest, UnixMillisecondsRoundHalfToEven) {
    const std::int64_t epoch = DateTime::UnixEpochTicks;
    struct Case {
        std::int64_t ticksAfterEpoch;
        std::int64_t millis;
    };
    // 10,000 ticks make a millisecond, so 5,000 is exactly 0.5 and goes to the even 0, while
    // 15,000 is 1.5 and goes to 2. Truncation would fail on 15,000 and 9,000, and rounding halves
    // away from zero on 5,000. The negative rows mirror the positive ones.
    const Case cases[] = {
        {5'000, 0},                         // 00:00:00.0005
        {15'000, 2},                        // 00:00:00.0015
        {9'000, 1},                         // 00:00:00.0009
        {4'999, 0},  {-10'000'000, -1000},  // 1969-12-31 23:59:59
        {-5'000, 0}, {-15'000, -2},        {-9'000, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUnixMillisecs(DateTime(epoch + c.ticksAfterEpoch, DateTimeKind::Utc)), c.millis)
            << c.ticksAfterEpoch;
    }
    EXPECT_EQ(ToUnixMillisecs(Utc(1969, 12, 31, 23, 59, 59)), -1000);
    EXPECT_EQ(ToUnixMillisecs(Utc(2000, 1, 1)), 946684800000);
    // The kind is ignored: the reading is taken as UTC.
    EXPECT_EQ(ToUnixMillisecs(DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Local)), 946684800000);
    // Seconds round the same way: 1.5 and 2.5 both give 2.
    EXPECT_EQ(ToUnixSeconds(DateTime(epoch + 15'000'000, DateTimeKind::Utc)), 2);
    EXPECT_EQ(ToUnixSeconds(DateTime(epoch + 25'000'000, DateTimeKind::Utc)), 2);
    EXPECT_EQ(ToUnixSeconds(Utc(1969, 12, 31, 23, 59, 59)), -1);
}

TEST(DateTimeExtensionsTest, FromUnixTimeIsUtc) {
    const DateTime fromSeconds = ToDateTimeFromUnixSeconds(946684800);
    EXPECT_EQ(fromSeconds, Utc(2000, 1, 1));
    EXPECT_EQ(fromSeconds.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(ToDateTimeFromUnixMillisecs(-1000), Utc(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(ToUnixMillisecs(ToDateTimeFromUnixMillisecs(1700000000123)), 1700000000123);
    // One second before 0001-01-01 00:00:00, the earliest date.
    EXPECT_THROW(ToDateTimeFromUnixSeconds(-62135596801), Extensions::ArgumentOutOfRangeException);
    // This count overflows when scaled to ticks, so the error must not depend on a wrapped
    // product.
    EXPECT_THROW(ToDateTimeFromUnixMillisecs(std::numeric_limits<std::int64_t>::max()),
                 Extensions::ArgumentOutOfRangeException);
}

TEST(DateTimeExtensionsTest, WorkingDaysAndRanges) {
    const DateTime saturday(2024, 6, 1, 9, 30);
    EXPECT_TRUE(IsWeekend(saturday));
    EXPECT_FALSE(IsWorkingDay(saturday));
    // 1 June 2024 is a Saturday. The step to Monday keeps the time of day, and a date that is
    // already a workday comes back unchanged.
    const DateTime monday = NextWorkday(saturday);
    EXPECT_EQ(monday, DateTime(2024, 6, 3, 9, 30));
    EXPECT_EQ(NextWorkday(monday), monday);
    // The upper bound belongs to the range. Bounds given in reverse, as below, contain nothing
    // here.
    EXPECT_TRUE(InRange(monday, saturday, monday));
    EXPECT_FALSE(InRange(saturday, monday, saturday));
}

// Runs its tests in a fixed time zone, whatever the machine uses. TZ belongs to the whole process,
// so it must be restored for the tests that follow.
class LocalTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        saved_ = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC-2", 1);  // two hours east of UTC, no daylight saving
        // Makes the C library read the changed TZ; without it, conversions could go on using the
        // old zone.
        tzset();
    }
    void TearDown() override {
        // A variable that was unset is removed again, since an empty TZ is not the same as none.
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> saved_;
};

TEST_F(LocalTimeTest, ConvertsThroughTheCLibraryTimeZone) {
    // 22:00 plus two hours crosses midnight, so the day must change along with the hour.
    const DateTime utc = Utc(2024, 3, 10, 22, 0, 0);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 3, 11, 0, 0, 0));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Local seconds carry the offset.
    EXPECT_EQ(ToUnixSeconds(local) - ToUnixSeconds(utc), 7200);
}

TEST(DateTimeTest, NowIsTheEnginesCalendarClock) {
    Engine::Runtime runtime;
    Engine::Calendar::SetUtcMilliseconds(946684800000);  // 2000-01-01 UTC
    EXPECT_EQ(DateTime::UtcNow(), Utc(2000, 1, 1));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // Two seconds of engine time move the calendar by 2000 ms. The exact comparisons here need a
    // clock that stands still between ticks.
    runtime.Tick(2.0f);
    EXPECT_EQ(ToUnixMillisecs(DateTime::UtcNow()), 946684802000);
    // Both sides pass through the same local conversion, so the result does not depend on the
    // machine's time zone.
    EXPECT_EQ(DateTime::Now(), DateTime::UtcNow().ToLocalTime());
}

}  // namespace
