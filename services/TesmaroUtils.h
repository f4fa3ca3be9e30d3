#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "services/RecordType.h"
#include "services/RecordXml.h"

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

private:
    static void LogDeserialize(std::string_view typeName);
};

}  // namespace TesmaroSystem
