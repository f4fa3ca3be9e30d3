#include "services/TesmaroUtils.h"

#include "platform/engine/Log.h"

namespace TesmaroSystem {

std::vector<std::uint8_t> TesmaroUtils::SerializeObject(const Record& record, RecordType type) {
    return type.Write(record);
}

Record TesmaroUtils::DeserializeObject(std::span<const std::uint8_t> bytes, RecordType type) {
    LogDeserialize(type.FullName());
    return type.Read(bytes);
}

void TesmaroUtils::LogDeserialize(std::string_view typeName) {
    Engine::Log::InfoFormat("DeserializeObject{}", typeName);
}

}  // namespace TesmaroSystem
