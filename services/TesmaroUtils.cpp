/*
 * Turns records into bytes and back through the RecordType the caller passes, next to small
 * helpers for epoch time, timed waits and sprites. The helpers keep no state and work from their
 * arguments alone.
 */
#include "services/TesmaroUtils.h"

#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

namespace TesmaroSystem {

std::vector<std::uint8_t> TesmaroUtils::SerializeObject(const Record& record, RecordType type) {
    return type.Write(record);
}

Record TesmaroUtils::DeserializeObject(std::span<const std::uint8_t> bytes, RecordType type) {
    // Logged before the read, so when Read throws, the log already names the type being read.
    LogDeserialize(type.FullName());
    return type.Read(bytes);
}

// Integer division drops the fraction: half a millisecond before the epoch gives 0, not -1.
std::int64_t TesmaroUtils::CalculateEpochMillis(const Extensions::DateTime& dateTime) {
    return (dateTime.Ticks() - Extensions::DateTime::UnixEpochTicks) /
           Extensions::TimeSpan::TicksPerMillisecond;
}

Engine::Routine TesmaroUtils::Wait(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
}

void TesmaroUtils::LogDeserialize(std::string_view typeName) {
    Engine::Log::InfoFormat("DeserializeObject{}", typeName);
}

}  // namespace TesmaroSystem

namespace TesmaroSystem {

std::shared_ptr<Engine::Sprite> TesmaroUtils::CreateSpriteFromTexture(
    std::shared_ptr<Engine::Texture2D> texture) {
    if (!texture)
        return nullptr;
    // Measured before the move below, which empties the pointer.
    const Engine::Rect whole(0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
    return Engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f});
}

}  // namespace TesmaroSystem
