/*
 * Turns text into dates and time spans, accepting a fixed set of English forms. Every reading goes
 * through a cursor that moves forward over the trimmed text, and a form counts as matched only if
 * it uses the text up to its end. Date forms fill a plain record of numbers, which one function
 * then checks, builds into a date and, if a zone was given, converts to local time. Time spans are
 * read as a row of numbers whose meaning is settled once their count is known. Failure travels as
 * an empty optional until the public functions replace it with the fallback or report it as false.
 */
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

// A cursor over text it does not own, so the text must outlive it. A reader that fails leaves the
// position where it was, which lets callers probe for optional parts.
class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}

    bool AtEnd() const { return pos_ == s_.size(); }
    bool Char(char c) {
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Text(std::string_view word) {
        // Near the end substr returns fewer characters than asked for, and the length check in
        // SameLetters then refuses the word.
        if (!SameLetters(s_.substr(pos_, word.size()), word))
            return false;
        pos_ += word.size();
        return true;
    }
    // minCount to maxCount decimal digits.
    std::optional<std::int64_t> Digits(std::size_t minCount, std::size_t maxCount,
                                       std::size_t* count = nullptr) {
        std::size_t n = 0;
        std::int64_t value = 0;
        while (pos_ + n < s_.size() && n < maxCount && s_[pos_ + n] >= '0' && s_[pos_ + n] <= '9')
            value = value * 10 + (s_[pos_ + n++] - '0');
        // A run longer than maxCount is refused rather than cut: Digits(2, 2) fails on "123"
        // instead of reading 12 and leaving the 3.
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

// One form's raw numbers, not yet checked against the calendar. A dayOfWeek of -1 means no day
// name was given, and an empty offsetMinutes means no zone, which differs from an offset of 0.
struct Reading {
    std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
    int dayOfWeek = -1;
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

// H:mm[:ss[.fffffff]]
bool Time(Scanner& in, Reading& r, bool allowFraction) {
    const auto h = in.Digits(1, 2);
    if (!h || !in.Char(':'))
        return false;
    const auto m = in.Digits(2, 2);
    if (!m)
        return false;
    r.hour = *h;
    r.minute = *m;
    // Without seconds the time is complete here; whatever follows the minutes is left for the
    // caller to accept or refuse.
    if (!in.Char(':'))
        return true;
    const auto sec = in.Digits(2, 2);
    if (!sec)
        return false;
    r.second = *sec;
    if (allowFraction && in.Char('.'))
        return Fraction(in, r.fractionTicks);
    return true;
}

// "Z" or ±hh:mm
bool Zone(Scanner& in, Reading& r) {
    if (in.Char('Z')) {
        r.offsetMinutes = 0;
        return true;
    }
    const bool plus = in.Char('+');
    // No sign means no zone, which is a success that leaves offsetMinutes empty.
    if (!plus && !in.Char('-'))
        return true;
    const auto h = in.Digits(2, 2);
    if (!h || !in.Char(':'))
        return false;
    const auto m = in.Digits(2, 2);
    if (!m || *h > 14 || *m > 59)
        return false;
    // The sign covers hours and minutes together: "-01:30" gives -90.
    r.offsetMinutes = (plus ? 1 : -1) * (*h * 60 + *m);
    return true;
}

// yyyy-MM-dd[(T| )H:mm[:ss[.f]][zone]]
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
    if (in.AtEnd())
        return true;
    if (!in.Char('T') && !in.Char(' '))
        return false;
    // A zone is read only after a time, so a bare date followed by "Z" does not match.
    return Time(in, r, true) && Zone(in, r) && in.AtEnd();
}

// M/d/yyyy[ H:mm[:ss]]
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
    if (in.AtEnd())
        return true;
    // With fractions disallowed, a "." after the seconds stays unread and the end check refuses
    // the text.
    return in.Char(' ') && Time(in, r, false) && in.AtEnd();
}

// dddd, dd MMMM yyyy[ HH:mm[:ss][ GMT]]
bool Long(std::string_view s, Reading& r) {
    Scanner in(s);
    r.dayOfWeek = NameIndex(kDays, in.Word());
    if (r.dayOfWeek < 0 || !in.Char(',') || !in.Char(' '))
        return false;
    const auto d = in.Digits(1, 2);
    if (!d || !in.Char(' '))
        return false;
    const int month = NameIndex(kMonths, in.Word());
    if (month < 0 || !in.Char(' '))
        return false;
    const auto y = in.Digits(4, 4);
    if (!y)
        return false;
    r.year = *y;
    r.month = month + 1;
    r.day = *d;
    if (in.AtEnd())
        return true;
    if (!in.Char(' ') || !Time(in, r, false))
        return false;
    if (in.Char(' ')) {
        if (!in.Text("GMT"))
            return false;
        r.offsetMinutes = 0;
    }
    return in.AtEnd();
}

// yyyy MMMM
bool YearMonth(std::string_view s, Reading& r) {
    Scanner in(s);
    const auto y = in.Digits(4, 4);
    if (!y || !in.Char(' '))
        return false;
    const int month = NameIndex(kMonths, in.Word());
    if (month < 0 || !in.AtEnd())
        return false;
    r.year = *y;
    r.month = month + 1;
    r.day = 1;
    return true;
}

std::optional<DateTime> ParseDateTime(std::string_view s) {
    s = Unicode::Trim(s);
    Reading r;
    bool matched = false;
    for (auto form : {Iso, Numeric, Long, YearMonth}) {
        // A form that fails may already have stored some fields, so each attempt starts from a
        // clean record.
        r = {};
        if (form(s, r)) {
            matched = true;
            break;
        }
    }
    if (!matched)
        return std::nullopt;
    // The forms check digit counts, not ranges, so month 13 or hour 24 gets this far. An
    // ArgumentOutOfRangeException from building or shifting the date counts as unreadable text.
    try {
        const DateTime date(static_cast<std::int32_t>(r.year), static_cast<std::int32_t>(r.month),
                            static_cast<std::int32_t>(r.day), static_cast<std::int32_t>(r.hour),
                            static_cast<std::int32_t>(r.minute),
                            static_cast<std::int32_t>(r.second));
        // Compares the date as written, before any conversion to local time could move it to
        // another day.
        if (r.dayOfWeek >= 0 && static_cast<int>(date.DayOfWeek()) != r.dayOfWeek)
            return std::nullopt;
        const DateTime reading = date.AddTicks(r.fractionTicks);
        if (!r.offsetMinutes)
            return reading;
        // Local clock minus offset gives UTC: 12:00 at +01:00 is 11:00.
        const DateTime utc(reading.Ticks() - *r.offsetMinutes * TimeSpan::TicksPerMinute,
                           DateTimeKind::Utc);
        return utc.ToLocalTime();
    } catch (const ArgumentOutOfRangeException&) {
        return std::nullopt;
    }
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view s) {
    Scanner in(Unicode::Trim(s));
    const bool negative = in.Char('-');
    // Keeps days times ticks per day within 64 bits; the part of a day added later needs its own
    // check.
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
            // The array holds four numbers, so a fifth must be refused before it is stored.
            if (count == 4)
                return std::nullopt;
            const auto part = in.Digits(1, 2);
            if (!part)
                return std::nullopt;
            parts[count++] = *part;
        }
        // With days: d.h:m[:s] or d:h:m:s; without: h:m[:s].
        const bool withDays = dayDot || count == 4;
        // "1:02:03" has three time parts and no days, while "1.02:03" is 1 day, 2 hours and 3
        // minutes. "1.5" leaves a single time part and is refused, not read as a day and a half.
        const int timeParts = count - (withDays ? 1 : 0);
        if (timeParts < 2)
            return std::nullopt;
        if (in.Char('.')) {
            // A fraction belongs to seconds, so "1:02.5" is refused.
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
    const std::int64_t rest =
        ((hours * 60 + minutes) * 60 + seconds) * TimeSpan::TicksPerSecond + fraction;
    const std::int64_t dayTicks = days * TimeSpan::TicksPerDay;
    // Compares by subtraction because the sum itself could overflow. The magnitude thus never
    // exceeds the 64-bit maximum, and negating it below cannot overflow either.
    if (dayTicks > std::numeric_limits<std::int64_t>::max() - rest)
        return std::nullopt;
    const std::int64_t ticks = dayTicks + rest;
    return TimeSpan{negative ? -ticks : ticks};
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
