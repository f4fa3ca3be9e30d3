#pragma once

#include <chrono>

// A network-time answer: whether it came from a time server, and seconds since
// 1900-01-01 00:00:00 UTC.
class TimeManagerResult {
public:
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

    TimeManagerResult() = default;
    TimeManagerResult(bool isFromNetwork, double seconds)
        : isFromNetwork(isFromNetwork), seconds(seconds) {}

    bool IsFromNetwork() const { return isFromNetwork; }
    void SetIsFromNetwork(bool value) { isFromNetwork = value; }
    double Seconds() const { return seconds; }
    void SetSeconds(double value) { seconds = value; }

    // 1900-01-01 00:00:00 UTC plus the seconds, rounded to whole milliseconds.
    DateTime AsDateTime() const;
    // Orders by seconds alone; a value that is not a number sorts before every number.
    int CompareTo(const TimeManagerResult& other) const;

    bool operator==(const TimeManagerResult& other) const = default;

    bool isFromNetwork = false;
    double seconds = 0.0;
};
