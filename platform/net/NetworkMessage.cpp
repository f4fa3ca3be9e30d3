/*
 * Turns integers and texts into payload bytes and back, each led by a kind byte that Decode checks
 * before reading the rest. Framing and message types are handled elsewhere.
 */
#include "platform/net/NetworkMessage.h"

namespace Engine::Net {
namespace {

// The first payload byte names the kind, so reading a message as the wrong kind fails cleanly.
constexpr std::uint8_t kIntegerKind = 1;
constexpr std::uint8_t kStringKind = 2;

}  // namespace

std::vector<std::uint8_t> IntegerMessage::Encode() const {
    // Shifting an unsigned copy gives the same bytes for negative values: -2 is 0xFFFFFFFE and is
    // written as FE FF FF FF after the kind.
    auto bits = static_cast<std::uint32_t>(value);
    return {kIntegerKind, static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

std::optional<IntegerMessage> IntegerMessage::Decode(std::span<const std::uint8_t> payload) {
    if (payload.size() != 5 || payload[0] != kIntegerKind)
        return std::nullopt;
    std::uint32_t bits = std::uint32_t{payload[1]} | std::uint32_t{payload[2]} << 8 |
                         std::uint32_t{payload[3]} << 16 | std::uint32_t{payload[4]} << 24;
    return IntegerMessage{static_cast<std::int32_t>(bits)};
}

std::vector<std::uint8_t> StringMessage::Encode() const {
    std::vector<std::uint8_t> out;
    out.reserve(value.size() + 1);
    out.push_back(kStringKind);
    out.insert(out.end(), value.begin(), value.end());
    return out;
}

std::optional<StringMessage> StringMessage::Decode(std::span<const std::uint8_t> payload) {
    // An empty payload lacks even the kind byte and is refused; the kind byte alone is a valid
    // empty text.
    if (payload.empty() || payload[0] != kStringKind)
        return std::nullopt;
    return StringMessage{std::string(payload.begin() + 1, payload.end())};
}

}  // namespace Engine::Net
