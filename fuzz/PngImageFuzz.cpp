// Decodes arbitrary bytes as a PNG. Whatever decodes keeps to the limits, holds exactly its
// pixels, and claimed no more pixel data than its bytes can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/PngImage.h"

using Engine::PngImage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image =
        PngImage::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!image)
        return 0;
    const std::uint64_t w = image->width, h = image->height;
    if (w == 0 || h == 0 || w > PngImage::kMaxSide || h > PngImage::kMaxSide ||
        w * h > PngImage::kMaxPixels)
        std::abort();
    if (image->rgba.size() != w * h * 4)
        std::abort();
    // At least one bit a pixel, deflated at the best ratio there is.
    if (h * ((w + 7) / 8) > std::uint64_t{size} * PngImage::kMaxDeflateRatio)
        std::abort();
    return 0;
}
