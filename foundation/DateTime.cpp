/*
 * Converts between calendar dates and a count of 100-nanosecond ticks from the start of
 * 0001-01-01, and between UTC and local time. The constructors check their input, and the results
 * of the other methods pass through the tick constructor, so a value stays between 0 and MaxTicks.
 * Date fields are worked out from the ticks on each call, by way of days relative to 1970. The
 * kind is a label that decides whether a zone conversion shifts the ticks; the offset comes from
 * the system's time zone.
 */
#include "foundation/DateTime.h"

#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "foundation/Exceptions.h"
#include "platform/engine/Calendar.h"

namespace Extensions {

namespace {

constexpr std::int64_t kDaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // January and February count towards the year before, so a leap day falls at the end of the
    // counted year and shifts no later month.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the year from 1 March as day 0; (153·m + 2) / 5 gives the days before month m, with
    // March as 0: April gives 155 / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int32_t year, month, day;
};

// The inverse of DaysFromCivil, with the same years starting in March; the two must be changed
// together.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365. On the last day of an era, 146096 - 100
    // + 4 - 1 = 145999 gives year 399, where a plain division would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 counted from March are January and February, which belong to the next
    // calendar year; the return adds that year back.
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int32_t>(y + (m <= 2 ? 1 : 0)), static_cast<std::int32_t>(m),
            static_cast<std::int32_t>(d)};
}

bool IsLeap(std::int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the table.
std::int32_t DaysInMonth(std::int32_t y, std::int32_t m) {
    static constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

void CheckTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw ArgumentOutOfRangeException("ticks", "The ticks lie outside the range of dates.");
}

std::int64_t SecondsSince1970(std::int64_t ticks) {
    // Floor division, so readings before 1970 land on the right second.
    const std::int64_t t = ticks - DateTime::UnixEpochTicks;
    std::int64_t s = t / TimeSpan::TicksPerSecond;
    // Division truncates towards zero: one tick before 1970 gives 0 with a negative remainder, and
    // must become -1.
    if (t % TimeSpan::TicksPerSecond < 0)
        --s;
    return s;
}

// The local time zone's offset from UTC, in seconds, at a UTC instant.
std::int64_t LocalOffsetAt(std::int64_t utcSeconds) {
    const auto t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // If the system can't convert the instant, the offset is 0 and local time equals UTC.
    if (localtime_r(&t, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    CheckTicks(ticks);
}

DateTime::DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                   std::int32_t minute, std::int32_t second, std::int32_t millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The month is tested before DaysInMonth runs, which keeps its table index in range. The
    // exception names "year" whichever of the three is wrong.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        throw ArgumentOutOfRangeException("year", "The year, month and day make no date.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ArgumentOutOfRangeException("hour",
                                          "The hour, minute and second make no time of day.");
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeException("millisecond", "The millisecond must lie in 0 to 999.");
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point utc) {
    // Anything finer than a tick is cut off.
    const auto since =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            utc.time_since_epoch());
    return DateTime(UnixEpochTicks + since.count(), DateTimeKind::Utc);
}

// The clock is read in milliseconds, so successive calls may return equal values.
DateTime DateTime::UtcNow() {
    return DateTime(
        UnixEpochTicks + ::Engine::Calendar::UtcMilliseconds() * TimeSpan::TicksPerMillisecond,
        DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

// Whole days since 0001-01-01, shifted to count from 1970 as CivilFromDays expects. Month and Day
// do the same.
std::int32_t DateTime::Year() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970).year;
}
std::int32_t DateTime::Month() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970).month;
}
std::int32_t DateTime::Day() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970).day;
}
// Whole hours since the start, modulo 24; the ticks are never negative, so neither is the
// remainder.
std::int32_t DateTime::Hour() const {
    return static_cast<std::int32_t>(ticks_ / TimeSpan::TicksPerHour % 24);
}
std::int32_t DateTime::Minute() const {
    return static_cast<std::int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
std::int32_t DateTime::Second() const {
    return static_cast<std::int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
std::int32_t DateTime::Millisecond() const {
    return static_cast<std::int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

// Sunday is 0: for 1970-01-01, (719162 + 1) % 7 = 4, a Thursday. The cast needs the qualified type
// name, because inside the class this method hides it.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Extensions::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::Add(TimeSpan span) const {
    // The upper limit is tested by subtraction, since adding a large span first could overflow 64
    // bits. A negative span can be added directly, as ticks_ is at least 0.
    if ((span.ticks > 0 && ticks_ > MaxTicks - span.ticks) ||
        (span.ticks < 0 && ticks_ + span.ticks < 0))
        throw ArgumentOutOfRangeException("value", "The result lies outside the range of dates.");
    return DateTime(ticks_ + span.ticks, kind_);
}

// Tests its limits itself: negating the span to call Add would overflow for the smallest 64-bit
// value.
DateTime DateTime::Subtract(TimeSpan span) const {
    if ((span.ticks > 0 && ticks_ < span.ticks) ||
        (span.ticks < 0 && ticks_ > MaxTicks + span.ticks))
        throw ArgumentOutOfRangeException("value", "The result lies outside the range of dates.");
    return DateTime(ticks_ - span.ticks, kind_);
}

DateTime DateTime::ToUniversalTime() const {
    // Any kind other than Utc is read as local time.
    if (kind_ == DateTimeKind::Utc)
        return *this;
    // Find the UTC instant whose local reading is this one; a second pass settles readings near
    // an offset change.
    const std::int64_t localSeconds = SecondsSince1970(ticks_);
    // The first lookup treats the local reading as if it were UTC. If the offset goes from +1h to
    // +2h at 01:00 UTC, the local reading 01:30 first finds +2h; the second lookup, at 23:30 UTC,
    // finds +1h, and the result is 00:30 UTC.
    std::int64_t offset = LocalOffsetAt(localSeconds);
    offset = LocalOffsetAt(localSeconds - offset);
    return DateTime(ticks_, DateTimeKind::Utc).Add(TimeSpan::FromSeconds(-offset));
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local)
        return *this;
    // Any kind other than Local is read as UTC, so the instant is known and one lookup is enough.
    // Add throws if the shift leaves the range.
    const std::int64_t offset = LocalOffsetAt(SecondsSince1970(ticks_));
    return DateTime(ticks_, DateTimeKind::Local).Add(TimeSpan::FromSeconds(offset));
}

// The fraction has seven digits because a second holds ten million ticks. The kind is not written,
// so UTC and local readings look alike.
std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:07}", Year(), Month(), Day(), Hour(),
                       Minute(), Second(), ticks_ % TimeSpan::TicksPerSecond);
}

}  // namespace Extensions
