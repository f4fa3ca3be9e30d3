#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace Extensions {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A length of time in ticks of 100 nanoseconds.
struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t ticks = 0;

    static constexpr TimeSpan FromSeconds(std::int64_t s) { return {s * TicksPerSecond}; }
    // Saturates at the longest span either way: milliseconds from a stored stamp may lie beyond
    // what ticks can hold.
    static constexpr TimeSpan FromMilliseconds(std::int64_t ms) {
        constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
        constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
        if (ms > most / TicksPerMillisecond)
            return {most};
        if (ms < least / TicksPerMillisecond)
            return {least};
        return {ms * TicksPerMillisecond};
    }
    static constexpr TimeSpan FromDays(std::int64_t d) { return {d * TicksPerDay}; }

    constexpr std::int64_t Ticks() const { return ticks; }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const {
        return static_cast<double>(ticks) / TicksPerMillisecond;
    }

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
};

// A date and time of day: ticks of 100 ns since 0001-01-01 00:00:00 in the proleptic Gregorian
// calendar, with a kind that says whether the clock reading is UTC, local or unspecified. The
// range is 0001-01-01 to 9999-12-31; leaving it throws ArgumentOutOfRangeException.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks at 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 0,
             std::int32_t minute = 0, std::int32_t second = 0, std::int32_t millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    // The device's calendar clock (the engine's, injected); the local reading through the C
    // library's time zone.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime FromTimePoint(std::chrono::system_clock::time_point utc);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    std::int32_t Year() const;
    std::int32_t Month() const;
    std::int32_t Day() const;
    std::int32_t Hour() const;
    std::int32_t Minute() const;
    std::int32_t Second() const;
    std::int32_t Millisecond() const;
    Extensions::DayOfWeek DayOfWeek() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return {ticks_ % TimeSpan::TicksPerDay}; }

    DateTime Add(TimeSpan span) const;
    // Checked on its own: negating the smallest span to add it would overflow.
    DateTime Subtract(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const { return Add({ticks}); }
    DateTime AddMilliseconds(std::int64_t ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(std::int64_t s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddDays(std::int64_t d) const { return Add(TimeSpan::FromDays(d)); }

    // A local reading as UTC and the other way round, through the C library's time zone; an
    // unspecified reading is taken as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // "yyyy-MM-dd HH:mm:ss.fffffff"
    std::string ToString() const;

    // Compares the clock readings only, whatever the kinds.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
        return {a.ticks_ - b.ticks_};
    }
    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.Subtract(b); }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Extensions
