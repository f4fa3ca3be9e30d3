/*
 * Builds small PNG files in memory and feeds them to the decoder. GrayRows makes the raw rows, Png
 * deflates them and wraps them in chunks, and the header can claim a size that the rows do not
 * have. That lets the tests check both the decoded pixels and the refusal of sizes that are too
 * large or not backed by data.
 */
#include "platform/ui/PngImage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "platform/ui/Graphics.h"

namespace {

using Engine::PngImage;

// PNG stores its integers with the highest byte first.
void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, while the CRC covers the type and the data.
void Chunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    PutU32(out, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// A PNG whose header claims `width` by `height` (8-bit, of the colour type) over `raw`, the
// row data before deflating.
std::string Png(std::uint32_t width, std::uint32_t height, int colourType, const std::string& raw) {
    std::string ihdr;
    PutU32(ihdr, width);
    PutU32(ihdr, height);
    ihdr += static_cast<char>(8);
    ihdr += static_cast<char>(colourType);
    // Compression, filter and interlace method, all 0: deflate, the standard filters, no
    // interlacing.
    ihdr += std::string(3, '\0');
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
    // compress2 has replaced the bound by the real length; without the cut, padding would end up
    // in IDAT.
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

// Gray rows of one value each, with their filter bytes.
std::string GrayRows(std::uint32_t width, std::uint32_t height) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (width + 1));
    for (std::uint32_t y = 0; y < height; ++y) {
        // Filter type 0: the row's bytes are stored as they are. It is the extra byte in width +
        // 1.
        raw += '\0';
        // The value is the row number, cut to a byte, so it starts again at 0 after row 255.
        raw.append(width, static_cast<char>(y));
    }
    return raw;
}

TEST(PngImageTest, DecodesToRgbaRowsTopFirst) {
    const auto image = PngImage::Decode(Png(3, 2, 0, GrayRows(3, 2)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3u);
    EXPECT_EQ(image->height, 2u);
    ASSERT_EQ(image->rgba.size(), 24u);
    // Row 1 starts at byte 1 * 3 pixels * 4 channels = 12, and its gray value is 1.
    EXPECT_EQ(image->rgba[12], 1);  // second row, red
    EXPECT_EQ(image->rgba[15], 255);
}

TEST(PngImageTest, RefusesSizesTheBytesCannotHoldOrPastTheLimitsBeforeAllocating) {
    const struct {
        const char* name;
        std::string png;
    } cases[] = {
        // 4 GiB of pixels claimed by a few dozen bytes.
        {"16384 by 16384 in 66 bytes", Png(16384, 16384, 6, std::string(1, '\0'))},
        {"rows the data cannot hold", Png(2000, 2000, 0, GrayRows(2000, 3))},
        {"past the pixel limit", Png(2049, 2048, 0, GrayRows(2049, 2048))},
        {"past the side limit", Png(16385, 1, 0, GrayRows(16385, 1))},
        {"cut short", Png(64, 64, 0, GrayRows(64, 64)).substr(0, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PngImage::Decode(c.png));
    }
    EXPECT_LT(cases[0].png.size(), 70u);

    Engine::Texture2D texture(2, 2);
    EXPECT_FALSE(texture.LoadImage(cases[0].png));
    // A refused image leaves the texture at its old size.
    EXPECT_EQ(texture.width(), 2);
}

TEST(PngImageTest, AWideImageAtTheLimitsDecodes) {
    const auto image = PngImage::Decode(Png(16384, 4, 0, GrayRows(16384, 4)));
    ASSERT_TRUE(image);
    // 16384 is the longest side allowed, as 16385 is refused above.
    EXPECT_EQ(image->rgba.size(), std::size_t{16384} * 4 * 4);
}

}  // namespace
