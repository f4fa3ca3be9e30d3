#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/NetworkMessage.h"

namespace Engine::Net {

// Wire form of one message: marker, format version, type (u16 LE), payload length (u32 LE),
// payload. A whole frame, header included, is at most kMaxFrameSize bytes.
struct MessageFrame {
    static constexpr std::uint8_t kMarker = 0xF7;
    static constexpr std::uint8_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 8;
    static constexpr std::size_t kMaxFrameSize = 64 * 1024;
    static constexpr std::size_t kMaxPayloadSize = kMaxFrameSize - kHeaderSize;

    // Empty when the frame cannot be sent (a notice type or a payload too large).
    static std::optional<std::vector<std::uint8_t>> Encode(MessageType type,
                                                           std::span<const std::uint8_t> payload);
};

// Cuts a byte stream into frames. Once it reports an error it stays failed: the connection
// that fed it is to be closed.
class FrameReader {
public:
    struct Frame {
        MessageType type;
        std::vector<std::uint8_t> payload;
    };

    // Appends bytes and moves every complete frame to `out`. False on a malformed or
    // oversized frame (frames completed before it are still in `out`).
    bool Feed(std::span<const std::uint8_t> bytes, std::vector<Frame>& out);

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    std::size_t Buffered() const { return buffer_.size(); }

private:
    bool CheckHeader(const std::uint8_t* header);

    std::vector<std::uint8_t> buffer_;
    std::string error_;
};

}  // namespace Engine::Net
