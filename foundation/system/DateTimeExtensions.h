#pragma once

#include <cstdint>

#include "foundation/DateTime.h"

// Date operations, the date first.
namespace Extensions::System {

// Milliseconds from 1970-01-01 00:00:00 to the reading, taken as UTC whatever its kind, rounded
// to the nearest with halves to even.
std::int64_t ToUnixMillisecs(const DateTime& date);
// The same in seconds.
std::int64_t ToUnixSeconds(const DateTime& date);
// 1970-01-01 00:00:00 UTC plus the seconds / milliseconds, of UTC kind.
DateTime ToDateTimeFromUnixSeconds(std::int64_t seconds);
DateTime ToDateTimeFromUnixMillisecs(std::int64_t milliseconds);

// start <= dt <= end, by clock reading.
bool InRange(const DateTime& dt, const DateTime& startDate, const DateTime& endDate);
bool IsWorkingDay(const DateTime& dt);
bool IsWeekend(const DateTime& dt);
// dt on a working day, else the next one at the same time of day.
DateTime NextWorkday(const DateTime& dt);

}  // namespace Extensions::System
