#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/DateTime.h"
#include "platform/ui/Graphics.h"
#include "services/storage/RecordType.h"
#include "services/storage/RecordXml.h"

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

    // Whole milliseconds from 1970-01-01 00:00:00 UTC, cut toward zero. The kind is not
    // converted: a local date-time counts as if it were UTC.
    static std::int64_t CalculateEpochMillis(const Extensions::DateTime& dateTime);

    // A routine that waits `seconds` of game time once and ends.
    static Engine::Routine Wait(float seconds);

    // A sprite over the whole texture with its pivot at the centre.
    static std::shared_ptr<Engine::Sprite> CreateSpriteFromTexture(
        std::shared_ptr<Engine::Texture2D> texture);

private:
    static void LogDeserialize(std::string_view typeName);
};

}  // namespace TesmaroSystem
