#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "foundation/Exceptions.h"
#include "foundation/system/StringExtensions.h"
#include "foundation/system/Unicode.h"

// The date and time-span parsers of the string extensions.
namespace Extensions::System {

namespace {

// The order matters: callers add 1 to the index to get the month number. The first three letters
// must stay distinct, since NameIndex also accepts them as a name.
constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Starts with Sunday because the index is compared with the integer value of
// DateTime::DayOfWeek().
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

// Folds ASCII letters only, so the result does not depend on the locale; any other byte must match
// exactly.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// Index of a full or three-letter name, or -1.
template <std::size_t N>
int NameIndex(const std::array<std::string_view, N>& names, std::string_view word) {
    // Only the full name or exactly three letters match: "mar" and "MARCH" give 2, "Marc" gives
    // -1. An empty word matches nothing, so callers need no separate check for a missing name.
    for (std::size_t i = 0; i < N; ++i)
        if (SameLetters(word, names[i]) || SameLetters(word, names[i].substr(0, 3)))
            return static_cast<int>(i);
    return -1;
}

class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}

    bool AtEnd() const { return pos_ == s_.size(); }
    std::size_t Mark() const { return pos_; }
    void Reset(std::size_t mark) { pos_ = mark; }
    bool Char(char c) {
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // One or more blanks.
    bool Spaces() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] == ' ')
            ++pos_;
        return pos_ > start;
    }
    bool Text(std::string_view word) {
        if (!SameLetters(s_.substr(pos_, word.size()), word))
            return false;
        pos_ += word.size();
        return true;
    }
    // minCount to maxCount decimal digits, not followed by another digit.
    std::optional<std::int64_t> Digits(std::size_t minCount, std::size_t maxCount,
                                       std::size_t* count = nullptr) {
        std::size_t n = 0;
        std::int64_t value = 0;
        while (pos_ + n < s_.size() && n < maxCount && s_[pos_ + n] >= '0' && s_[pos_ + n] <= '9')
            value = value * 10 + (s_[pos_ + n++] - '0');
        if (n < minCount || (pos_ + n < s_.size() && s_[pos_ + n] >= '0' && s_[pos_ + n] <= '9'))
            return std::nullopt;
        pos_ += n;
        if (count != nullptr)
            *count = n;
        return value;
    }
    std::string_view Word() {
        std::size_t n = 0;
        while (pos_ + n < s_.size() && ((s_[pos_ + n] >= 'A' && s_[pos_ + n] <= 'Z') ||
                                        (s_[pos_ + n] >= 'a' && s_[pos_ + n] <= 'z')))
            ++n;
        const std::string_view w = s_.substr(pos_, n);
        pos_ += n;
        return w;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

struct Reading {
    std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
    int dayOfWeek = -1;
    bool dateGiven = true;
    std::optional<std::int64_t> offsetMinutes;
};

// Up to seven decimals of a second, as ticks.
bool Fraction(Scanner& in, std::int64_t& ticks) {
    std::size_t count = 0;
    const auto digits = in.Digits(1, 7, &count);
    if (!digits)
        return false;
    ticks = *digits;
    // Scales by the number of digits read, since the value alone loses leading zeros: "5" becomes
    // 5000000 ticks, "05" becomes 500000.
    for (std::size_t i = count; i < 7; ++i)
        ticks *= 10;
    return true;
}

// H:mm[:ss[.fffffff]], then [ ]AM or PM in either case; with the designator the hour may stand
// alone and lies from 0 to 12 (12 AM is midnight, 12 PM noon).
bool Time(Scanner& in, Reading& r) {
    const auto h = in.Digits(1, 2);
    if (!h)
        return false;
    r.hour = *h;
    const bool withMinutes = in.Char(':');
    if (withMinutes) {
        const auto m = in.Digits(2, 2);
        if (!m)
            return false;
        r.minute = *m;
        if (in.Char(':')) {
            const auto sec = in.Digits(2, 2);
            if (!sec)
                return false;
            r.second = *sec;
            if (in.Char('.') && !Fraction(in, r.fractionTicks))
                return false;
        }
    }
    const std::size_t mark = in.Mark();
    in.Spaces();
    const bool am = in.Text("AM");
    const bool pm = !am && in.Text("PM");
    if (!am && !pm) {
        in.Reset(mark);
        return withMinutes;
    }
    if (r.hour > 12)
        return false;
    if (am && r.hour == 12)
        r.hour = 0;
    else if (pm && r.hour != 12)
        r.hour += 12;
    return true;
}

// Nothing, "Z" in either case, " GMT", or an offset of ±hh, ±hh:mm or ±hhmm up to 14:00.
bool Zone(Scanner& in, Reading& r) {
    if (in.Char('Z') || in.Char('z')) {
        r.offsetMinutes = 0;
        return true;
    }
    const std::size_t mark = in.Mark();
    in.Spaces();
    const bool plus = in.Char('+');
    if (!plus && !in.Char('-')) {
        if (in.Mark() > mark && in.Text("GMT")) {
            r.offsetMinutes = 0;
            return true;
        }
        in.Reset(mark);
        return true;
    }
    std::size_t count = 0;
    const auto digits = in.Digits(1, 4, &count);
    if (!digits || count == 3)
        return false;
    std::int64_t hours = *digits;
    std::int64_t minutes = 0;
    if (count == 4) {
        hours = *digits / 100;
        minutes = *digits % 100;
    } else if (in.Char(':')) {
        const auto m = in.Digits(2, 2);
        if (!m)
            return false;
        minutes = *m;
    }
    constexpr std::int64_t kMaxOffsetMinutes = 14 * 60;
    if (minutes > 59 || hours * 60 + minutes > kMaxOffsetMinutes)
        return false;
    r.offsetMinutes = (plus ? 1 : -1) * (hours * 60 + minutes);
    return true;
}

// What may follow a date: nothing, or blanks (or the separator given) and a time with a zone.
bool TimeAfterDate(Scanner& in, Reading& r, std::string_view separators = {}) {
    if (in.AtEnd())
        return true;
    bool separated = false;
    for (char c : separators)
        if (in.Char(c)) {
            separated = true;
            break;
        }
    if (!separated && !in.Spaces())
        return false;
    return Time(in, r) && Zone(in, r) && in.AtEnd();
}

// yyyy-MM-dd[(T|t| )time]
bool Iso(std::string_view s, Reading& r) {
    Scanner in(s);
    const auto y = in.Digits(4, 4);
    if (!y || !in.Char('-'))
        return false;
    const auto mo = in.Digits(2, 2);
    if (!mo || !in.Char('-'))
        return false;
    const auto d = in.Digits(2, 2);
    if (!d)
        return false;
    r.year = *y;
    r.month = *mo;
    r.day = *d;
    return TimeAfterDate(in, r, "Tt");
}

// yyyy/M/d[ time]
bool YearFirstNumeric(std::string_view s, Reading& r) {
    Scanner in(s);
    const auto y = in.Digits(4, 4);
    if (!y || !in.Char('/'))
        return false;
    const auto mo = in.Digits(1, 2);
    if (!mo || !in.Char('/'))
        return false;
    const auto d = in.Digits(1, 2);
    if (!d)
        return false;
    r.year = *y;
    r.month = *mo;
    r.day = *d;
    return TimeAfterDate(in, r);
}

// M/d/yyyy[ time]
bool Numeric(std::string_view s, Reading& r) {
    Scanner in(s);
    const auto mo = in.Digits(1, 2);
    if (!mo || !in.Char('/'))
        return false;
    const auto d = in.Digits(1, 2);
    if (!d || !in.Char('/'))
        return false;
    const auto y = in.Digits(4, 4);
    if (!y)
        return false;
    r.year = *y;
    r.month = *mo;
    r.day = *d;
    return TimeAfterDate(in, r);
}

// d MMMM yyyy[ time], the month by its full or three-letter name.
bool DayMonthYear(Scanner& in, Reading& r) {
    const auto d = in.Digits(1, 2);
    if (!d || !in.Spaces())
        return false;
    const int month = NameIndex(kMonths, in.Word());
    if (month < 0 || !in.Spaces())
        return false;
    const auto y = in.Digits(4, 4);
    if (!y)
        return false;
    r.year = *y;
    r.month = month + 1;
    r.day = *d;
    return TimeAfterDate(in, r);
}

bool DayMonthYear(std::string_view s, Reading& r) {
    Scanner in(s);
    return DayMonthYear(in, r);
}

// dddd, d MMMM yyyy[ time]: the day's name must match the date.
bool Long(std::string_view s, Reading& r) {
    Scanner in(s);
    r.dayOfWeek = NameIndex(kDays, in.Word());
    if (r.dayOfWeek < 0 || !in.Char(','))
        return false;
    in.Spaces();
    return DayMonthYear(in, r);
}

// MMMM yyyy and yyyy MMMM: the first of the month.
bool MonthAndYear(std::string_view s, Reading& r) {
    Scanner in(s);
    auto y = in.Digits(4, 4);
    const bool yearFirst = y.has_value();
    if (yearFirst && !in.Spaces())
        return false;
    const int month = NameIndex(kMonths, in.Word());
    if (month < 0)
        return false;
    if (!yearFirst) {
        if (!in.Spaces() || !(y = in.Digits(4, 4)))
            return false;
    }
    if (!in.AtEnd())
        return false;
    r.year = *y;
    r.month = month + 1;
    r.day = 1;
    return true;
}

// A time alone: today at that time.
bool TimeOnly(std::string_view s, Reading& r) {
    Scanner in(s);
    r.dateGiven = false;
    return Time(in, r) && Zone(in, r) && in.AtEnd();
}

// The local zone's offset at a UTC instant that may lie beyond the range of dates by less than
// a day: taken at the nearest instant a day inside it.
std::int64_t LocalOffsetTicksNear(std::int64_t utcTicks) {
    const std::int64_t probe =
        std::clamp(utcTicks, TimeSpan::TicksPerDay, DateTime::MaxTicks - TimeSpan::TicksPerDay);
    return DateTime(probe, DateTimeKind::Utc).ToLocalTime().Ticks() - probe;
}

std::optional<DateTime> ParseDateTime(std::string_view s) {
    s = Unicode::Trim(s);
    Reading r;
    bool matched = false;
    for (auto form : {Iso, YearFirstNumeric, Numeric, Long, DayMonthYear, MonthAndYear, TimeOnly}) {
        r = {};
        if (form(s, r)) {
            matched = true;
            break;
        }
    }
    if (!matched)
        return std::nullopt;
    try {
        if (!r.dateGiven) {
            const DateTime today = DateTime::Now().Date();
            r.year = today.Year();
            r.month = today.Month();
            r.day = today.Day();
        }
        const DateTime date(static_cast<std::int32_t>(r.year), static_cast<std::int32_t>(r.month),
                            static_cast<std::int32_t>(r.day), static_cast<std::int32_t>(r.hour),
                            static_cast<std::int32_t>(r.minute),
                            static_cast<std::int32_t>(r.second));
        if (r.dayOfWeek >= 0 && static_cast<int>(date.DayOfWeek()) != r.dayOfWeek)
            return std::nullopt;
        const DateTime reading = date.AddTicks(r.fractionTicks);
        if (!r.offsetMinutes)
            return reading;
        // The reading less its offset is the UTC instant, which may lie just beyond the range
        // of dates while its local reading does not.
        const std::int64_t utcTicks = reading.Ticks() - *r.offsetMinutes * TimeSpan::TicksPerMinute;
        if (utcTicks >= 0 && utcTicks <= DateTime::MaxTicks)
            return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
        const std::int64_t localTicks = utcTicks + LocalOffsetTicksNear(utcTicks);
        if (localTicks < 0 || localTicks > DateTime::MaxTicks)
            return std::nullopt;
        return DateTime(localTicks, DateTimeKind::Local);
    } catch (const ArgumentOutOfRangeException&) {
        return std::nullopt;
    }
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view s) {
    Scanner in(Unicode::Trim(s));
    const bool negative = in.Char('-');
    constexpr std::int64_t kMaxDays = 10'675'199;
    const auto first = in.Digits(1, 8);
    if (!first)
        return std::nullopt;
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (in.AtEnd()) {
        days = *first;
    } else {
        std::int64_t parts[4] = {*first, 0, 0, 0};
        int count = 1;
        const bool dayDot = in.Char('.');
        if (dayDot) {
            const auto h = in.Digits(1, 2);
            if (!h)
                return std::nullopt;
            parts[count++] = *h;
        }
        while (in.Char(':')) {
            if (count == 4)
                return std::nullopt;
            const auto part = in.Digits(1, 2);
            if (!part)
                return std::nullopt;
            parts[count++] = *part;
        }
        // With days: d.h:m[:s] or d:h:m:s; without: h:m[:s].
        const bool withDays = dayDot || count == 4;
        const int timeParts = count - (withDays ? 1 : 0);
        if (timeParts < 2)
            return std::nullopt;
        if (in.Char('.')) {
            if (timeParts != 3 || !Fraction(in, fraction))
                return std::nullopt;
        }
        if (!in.AtEnd())
            return std::nullopt;
        int i = 0;
        if (withDays)
            days = parts[i++];
        hours = parts[i++];
        minutes = parts[i++];
        seconds = timeParts == 3 ? parts[i] : 0;
    }
    if (days > kMaxDays || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    // The magnitude in 64 unsigned bits: a negative span reaches one tick further than a
    // positive one.
    const auto rest = static_cast<std::uint64_t>(
        ((hours * 60 + minutes) * 60 + seconds) * TimeSpan::TicksPerSecond + fraction);
    const auto magnitude = static_cast<std::uint64_t>(days * TimeSpan::TicksPerDay) + rest;
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) +
                       (negative ? 1u : 0u);
    if (magnitude > limit)
        return std::nullopt;
    return TimeSpan{negative ? static_cast<std::int64_t>(0 - magnitude)
                             : static_cast<std::int64_t>(magnitude)};
}

}  // namespace

DateTime ToDateTime(std::string_view s) {
    return ToDateTime(s, DateTime(2000, 1, 1));
}

DateTime ToDateTime(std::string_view s, const DateTime& fallbackValue) {
    return ParseDateTime(s).value_or(fallbackValue);
}

// Runs the full parse, so calendar range and day name count too, and the answer agrees with
// whether ToDateTime would use its fallback.
bool IsDateTime(std::string_view s) {
    return ParseDateTime(s).has_value();
}

TimeSpan ToTimeSpan(std::string_view s) {
    return ToTimeSpan(s, TimeSpan{});
}

// A result equal to the fallback may also have been read from the text; IsTimeSpan tells the two
// apart.
TimeSpan ToTimeSpan(std::string_view s, TimeSpan fallbackValue) {
    return ParseTimeSpan(s).value_or(fallbackValue);
}

bool IsTimeSpan(std::string_view s) {
    return ParseTimeSpan(s).has_value();
}

}  // namespace Extensions::System
