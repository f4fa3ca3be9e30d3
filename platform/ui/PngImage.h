#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// A decoded PNG as 8-bit RGBA, rows top to bottom as the file has them.
struct PngImage {
    // Limits of what is decoded: a picture of the game is far smaller, and a header claiming
    // more must not make the decoder set aside gigabytes.
    static constexpr std::uint32_t kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{2048} * 2048;
    // Deflate packs at most this many bytes into one.
    static constexpr std::uint64_t kMaxDeflateRatio = 1032;

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // Empty when the bytes are no PNG or are cut short or damaged, and when the header claims
    // a size beyond the limits or more pixel data than the bytes can hold; those two are
    // refused from the header, before anything is set aside for the pixels.
    static std::optional<PngImage> Decode(std::string_view bytes);
};

}  // namespace Engine
