/*
 * Checks the byte format that carries messages: payloads are encoded into frames, the bytes go to
 * a FrameReader in various cuts or with damage, and what comes out is compared with what went in.
 * Feed appends completed frames to the caller's vector and returns false once the stream is
 * broken, so the tests look at both. The last test leaves framing out and checks the integer and
 * string encodings alone.
 */
#include <gtest/gtest.h>

#include "platform/net/MessageFrame.h"
#include "platform/net/NetworkMessage.h"

namespace {

using namespace Engine::Net;
using Bytes = std::vector<std::uint8_t>;

// Dereferences the result of Encode unchecked, so pass only types and payloads that Encode
// accepts.
Bytes Frame(MessageType type, const Bytes& payload) {
    return *MessageFrame::Encode(type, payload);
}

TEST(MessageFrameTest, FramesSurviveAnySplitOfTheStream) {
    Bytes stream = Frame(100, IntegerMessage{-7}.Encode());
    Bytes second = Frame(101, StringMessage{"12;3"}.Encode());
    // With no payload to follow, the reader must complete this frame from its header alone.
    Bytes empty = Frame(7, {});
    stream.insert(stream.end(), second.begin(), second.end());
    stream.insert(stream.end(), empty.begin(), empty.end());

    // Chunks of 1 cut the stream between every two bytes, while the full size hands over three
    // frames in a single Feed.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{8}, stream.size()}) {
        FrameReader reader;
        std::vector<FrameReader::Frame> frames;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            std::size_t n = std::min(chunk, stream.size() - at);
            ASSERT_TRUE(reader.Feed(std::span(stream.data() + at, n), frames)) << chunk;
        }
        ASSERT_EQ(frames.size(), 3u) << chunk;
        EXPECT_EQ(frames[0].type, 100);
        EXPECT_EQ(IntegerMessage::Decode(frames[0].payload)->value, -7);
        EXPECT_EQ(frames[1].type, 101);
        EXPECT_EQ(StringMessage::Decode(frames[1].payload)->value, "12;3");
        EXPECT_EQ(frames[2].type, 7);
        EXPECT_TRUE(frames[2].payload.empty());
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

TEST(MessageFrameTest, LargestFrameIsAccepted) {
    Bytes payload(MessageFrame::kMaxPayloadSize, 0xAB);
    Bytes frame = Frame(100, payload);
    EXPECT_EQ(frame.size(), MessageFrame::kMaxFrameSize);
    FrameReader reader;
    std::vector<FrameReader::Frame> frames;
    ASSERT_TRUE(reader.Feed(frame, frames));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].payload, payload);
}

TEST(MessageFrameTest, EncodeRefusesNoticesAndOversizedPayloads) {
    // Notices are raised by the transport itself, so they must never be put on the wire as
    // messages.
    EXPECT_FALSE(MessageFrame::Encode(Notice::Connect, Bytes{}));
    EXPECT_FALSE(MessageFrame::Encode(Notice::Disconnect, Bytes{}));
    EXPECT_FALSE(MessageFrame::Encode(100, Bytes(MessageFrame::kMaxPayloadSize + 1)));
}

TEST(MessageFrameTest, MalformedFramesFailTheReader) {
    Bytes good = Frame(100, IntegerMessage{1}.Encode());
    auto with = [&](std::size_t index, std::uint8_t value) {
        Bytes b = good;
        b[index] = value;
        return b;
    };
    Bytes oversized = good;
    // The length sits in bytes 4 to 7, lowest byte first. No such payload follows, so the reader
    // must refuse on the length alone instead of waiting for the rest.
    std::uint32_t length = MessageFrame::kMaxPayloadSize + 1;
    for (int i = 0; i < 4; ++i)
        oversized[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));

    // The text case has four bytes, fewer than a header needs, so it must fail before a whole
    // header is there.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"text instead of a frame", {'G', 'E', 'T', ' '}},
        {"bad marker", with(0, 0x00)},
        {"bad version", with(1, 9)},
        {"forged connect", with(2, Notice::Connect)},
        {"forged disconnect", with(2, Notice::Disconnect)},
        {"oversized length", oversized},
    };
    for (const auto& c : cases) {
        FrameReader reader;
        std::vector<FrameReader::Frame> frames;
        EXPECT_FALSE(reader.Feed(c.bytes, frames)) << c.name;
        EXPECT_TRUE(reader.Failed()) << c.name;
        EXPECT_TRUE(frames.empty()) << c.name;
        // Once failed it stays failed, even for good bytes.
        EXPECT_FALSE(reader.Feed(good, frames)) << c.name;
    }
}

TEST(MessageFrameTest, FramesBeforeTheBadOneAreKept) {
    Bytes stream = Frame(100, IntegerMessage{5}.Encode());
    // One wrong byte where the next marker belongs is enough to fail. Feed then returns false
    // although it has delivered a frame, so callers must still handle the vector.
    stream.push_back(0x00);
    FrameReader reader;
    std::vector<FrameReader::Frame> frames;
    EXPECT_FALSE(reader.Feed(stream, frames));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(IntegerMessage::Decode(frames[0].payload)->value, 5);
}

TEST(NetworkMessageTest, KindsDecodeOnlyAsThemselves) {
    for (std::int32_t v : {0, 12, -1, INT32_MIN, INT32_MAX})
        EXPECT_EQ(IntegerMessage::Decode(IntegerMessage{v}.Encode())->value, v);
    // The empty string survives the round trip, yet empty bytes are refused below, so its encoding
    // cannot be empty.
    for (const char* s : {"", "Ready", "12;3", "ñandú"})
        EXPECT_EQ(StringMessage::Decode(StringMessage{s}.Encode())->value, s);

    // Four characters take as many bytes as a 32-bit integer, so size alone cannot tell the kinds
    // apart.
    EXPECT_FALSE(IntegerMessage::Decode(StringMessage{"1234"}.Encode()));
    EXPECT_FALSE(StringMessage::Decode(IntegerMessage{5}.Encode()));
    EXPECT_FALSE(IntegerMessage::Decode(Bytes{}));
    EXPECT_FALSE(StringMessage::Decode(Bytes{}));
    Bytes shortInteger = IntegerMessage{5}.Encode();
    shortInteger.pop_back();
    EXPECT_FALSE(IntegerMessage::Decode(shortInteger));
}

}  // namespace
