#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "services/RecordType.h"
#include "services/RecordXml.h"

namespace Engine {
class Routine;
}

namespace TesmaroSystem {

// Static helpers of the service library.
class TesmaroUtils {
public:
    TesmaroUtils() = delete;

    // The record's XML document. Throws std::invalid_argument when the record is null or not
    // of the given type, XmlRecordError when it cannot be written.
    static std::vector<std::uint8_t> SerializeObject(const Record& record, RecordType type);
    template <XmlRecordType T>
    static std::vector<std::uint8_t> SerializeObject(const T& record) {
        return WriteRecordXml(record);
    }

    // Reads one document of the given type. Throws XmlRecordError (naming the element at
    // fault) for anything that is not a well-formed document of that type.
    static Record DeserializeObject(std::span<const std::uint8_t> bytes, RecordType type);
    template <XmlRecordType T>
    static T DeserializeObject(std::span<const std::uint8_t> bytes) {
        LogDeserialize(RecordFullName<T>());
        return ReadRecordXml<T>(bytes);
    }

    // Whole milliseconds from 1970-01-01 00:00:00 UTC, cut toward zero.
    template <class Duration>
    static std::int64_t CalculateEpochMillis(std::chrono::sys_time<Duration> dateTime) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(dateTime.time_since_epoch())
            .count();
    }
    // A local date-time is not converted: it counts as if it were UTC.
    template <class Duration>
    static std::int64_t CalculateEpochMillis(std::chrono::local_time<Duration> dateTime) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(dateTime.time_since_epoch())
            .count();
    }

    // A routine that waits `seconds` of game time once and ends.
    static Engine::Routine Wait(float seconds);

private:
    static void LogDeserialize(std::string_view typeName);
};

}  // namespace TesmaroSystem
