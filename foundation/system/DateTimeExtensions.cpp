/*
 * Converts dates to and from Unix counts and tests them against ranges and weekends. Going to Unix
 * rounds through DivideRoundingToEven, so a trip there and back may shift a date by up to half a
 * unit; going from Unix is exact or throws.
 */
#include "foundation/system/DateTimeExtensions.h"

#include <limits>

#include "foundation/Exceptions.h"

namespace Extensions::System {

namespace {

// ticks / unit rounded to the nearest integer, halves to even.
std::int64_t DivideRoundingToEven(std::int64_t ticks, std::int64_t unit) {
    std::int64_t q = ticks / unit;
    std::int64_t r = ticks % unit;
    // Division truncates toward zero, so a negative remainder is moved to floor form: -25 / 10
    // gives -2 and -5, then -3 and 5, a tie that the odd quotient rounds up to -2.
    if (r < 0) {
        --q;
        r += unit;
    }
    const std::int64_t twice = 2 * r;
    if (twice > unit || (twice == unit && (q & 1) != 0))
        ++q;
    return q;
}

DateTime FromUnix(std::int64_t count, std::int64_t ticksPerUnit) {
    // The limits are found by division so that the product below cannot overflow.
    const std::int64_t lowest = -DateTime::UnixEpochTicks / ticksPerUnit;
    const std::int64_t highest = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / ticksPerUnit;
    if (count < lowest || count > highest)
        throw ArgumentOutOfRangeException("value", "The result lies outside the range of dates.");
    return DateTime(DateTime::UnixEpochTicks + count * ticksPerUnit, DateTimeKind::Utc);
}

}  // namespace

std::int64_t ToUnixMillisecs(const DateTime& date) {
    return DivideRoundingToEven(date.Ticks() - DateTime::UnixEpochTicks,
                                TimeSpan::TicksPerMillisecond);
}

std::int64_t ToUnixSeconds(const DateTime& date) {
    return DivideRoundingToEven(date.Ticks() - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
}

DateTime ToDateTimeFromUnixSeconds(std::int64_t seconds) {
    return FromUnix(seconds, TimeSpan::TicksPerSecond);
}

DateTime ToDateTimeFromUnixMillisecs(std::int64_t milliseconds) {
    return FromUnix(milliseconds, TimeSpan::TicksPerMillisecond);
}

// Both ends count; the dates' kinds are not compared, and a start after the end gives false.
bool InRange(const DateTime& dt, const DateTime& startDate, const DateTime& endDate) {
    return startDate.Ticks() <= dt.Ticks() && dt.Ticks() <= endDate.Ticks();
}

bool IsWeekend(const DateTime& dt) {
    const DayOfWeek day = dt.DayOfWeek();
    return day == DayOfWeek::Saturday || day == DayOfWeek::Sunday;
}

bool IsWorkingDay(const DateTime& dt) {
    return !IsWeekend(dt);
}

// A working day comes back unchanged; a Saturday takes two steps to Monday.
DateTime NextWorkday(const DateTime& dt) {
    DateTime next = dt;
    while (IsWeekend(next))
        next = next.AddDays(1);
    return next;
}

}  // namespace Extensions::System
