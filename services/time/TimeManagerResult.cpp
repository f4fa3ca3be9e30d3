/*
 * Converts an answer's seconds since 1900 into a calendar time and gives answers a total order.
 */
#include "services/time/TimeManagerResult.h"

#include <cmath>

#include "platform/net/SntpPacket.h"

TimeManagerResult::DateTime TimeManagerResult::AsDateTime() const {
    namespace ch = std::chrono;
    auto epoch = DateTime(ch::seconds(-Engine::Net::kNtpUnixEpochOffset));
    return epoch + ch::milliseconds(std::llround(seconds * 1000.0));
}

int TimeManagerResult::CompareTo(const TimeManagerResult& other) const {
    const bool nan = std::isnan(seconds), otherNan = std::isnan(other.seconds);
    // NaN fails both comparisons below, so without this branch it would compare equal to every
    // number.
    if (nan || otherNan)
        return nan == otherNan ? 0 : (nan ? -1 : 1);
    if (seconds < other.seconds)
        return -1;
    return seconds > other.seconds ? 1 : 0;
}
