/*
 * Packs typed payloads into frames and cuts a received byte stream back into them. A frame is a
 * marker, a version, a two-byte type, a four-byte payload length and the payload, with numbers low
 * byte first. Feed may get any split of the stream: it keeps an unfinished frame buffered until
 * later calls complete it.
 */
#include "platform/net/MessageFrame.h"

#include <fmt/format.h>

namespace Engine::Net {
namespace {

// Widening each byte first keeps the shift by 24 out of signed int. Bytes 2C 01 00 00 give 300.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> MessageFrame::Encode(
    MessageType type, std::span<const std::uint8_t> payload) {
    // Refuses what CheckHeader would reject for its type or length.
    if (Notice::IsNotice(type) || payload.size() > kMaxPayloadSize)
        return std::nullopt;
    auto length = static_cast<std::uint32_t>(payload.size());
    std::vector<std::uint8_t> frame;
    frame.reserve(kHeaderSize + payload.size());
    frame.push_back(kMarker);
    frame.push_back(kVersion);
    // Type 0x0102 is sent as 02 01.
    frame.push_back(static_cast<std::uint8_t>(type));
    frame.push_back(static_cast<std::uint8_t>(type >> 8));
    for (int shift = 0; shift < 32; shift += 8)
        frame.push_back(static_cast<std::uint8_t>(length >> shift));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

bool FrameReader::CheckHeader(const std::uint8_t* header) {
    if (header[0] != MessageFrame::kMarker || header[1] != MessageFrame::kVersion) {
        error_ = "bad frame header";
        return false;
    }
    auto type = static_cast<MessageType>(header[2] | header[3] << 8);
    if (Notice::IsNotice(type)) {
        // A peer must not be able to fake the transport's own notices.
        error_ = fmt::format("reserved message type {}", type);
        return false;
    }
    std::uint32_t length = ReadU32(header + 4);
    // Checked before Feed waits for the payload, so a huge announced length cannot make the buffer
    // grow towards it.
    if (length > MessageFrame::kMaxPayloadSize) {
        error_ = fmt::format("frame of {} bytes is over the limit of {}",
                             std::uint64_t{length} + MessageFrame::kHeaderSize,
                             MessageFrame::kMaxFrameSize);
        return false;
    }
    return true;
}

// Appends complete frames to out. When a later one is bad it returns false, but frames read before
// it in the same call stay in out.
bool FrameReader::Feed(std::span<const std::uint8_t> bytes, std::vector<Frame>& out) {
    if (Failed())
        return false;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    std::size_t offset = 0;
    while (offset < buffer_.size()) {
        const std::uint8_t* at = buffer_.data() + offset;
        std::size_t available = buffer_.size() - offset;
        // The marker alone already tells a stream that is not ours.
        if (at[0] != MessageFrame::kMarker) {
            error_ = "bad frame header";
            break;
        }
        // Not an error: the partial header or payload waits for more bytes.
        if (available < MessageFrame::kHeaderSize)
            break;
        if (!CheckHeader(at))
            break;
        std::size_t length = ReadU32(at + 4);
        if (available < MessageFrame::kHeaderSize + length)
            break;
        Frame frame;
        frame.type = static_cast<MessageType>(at[2] | at[3] << 8);
        frame.payload.assign(at + MessageFrame::kHeaderSize,
                             at + MessageFrame::kHeaderSize + length);
        out.push_back(std::move(frame));
        offset += MessageFrame::kHeaderSize + length;
    }
    if (Failed()) {
        buffer_.clear();
        return false;
    }
    // Consumed bytes are removed once, after the loop. With 15 bytes buffered and a first frame of
    // 12, the last 3 stay for the next call.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

}  // namespace Engine::Net
