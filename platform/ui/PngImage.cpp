#include "platform/ui/PngImage.h"

#include <png.h>

#include <cstring>

namespace Engine {
namespace {

// Failures are reported by the result, not on the console.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void QuietWarning(png_structp, png_const_charp) {}

struct ReadCursor {
    std::string_view bytes;
    std::size_t at = 0;
};
void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (length > cursor->bytes.size() - cursor->at)
        png_error(png, "truncated");
    std::memcpy(data, cursor->bytes.data() + cursor->at, length);
    cursor->at += length;
}

// Kept apart from the function that calls setjmp, so no local of it can be clobbered.
void ReadImage(png_structp png, png_infop info, std::size_t fileSize, PngImage& image) {
    png_read_info(png, info);
    const std::uint64_t w = png_get_image_width(png, info);
    const std::uint64_t h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > PngImage::kMaxSide || h > PngImage::kMaxSide ||
        w * h > PngImage::kMaxPixels)
        png_error(png, "unsupported size");
    // Every row is stored as a filter byte and its bytes, deflated: a file smaller than that
    // can be packed cannot hold the picture its header claims.
    const std::uint64_t rawRowBytes = png_get_rowbytes(png, info);
    if (h * (rawRowBytes + 1) > std::uint64_t{fileSize} * PngImage::kMaxDeflateRatio)
        png_error(png, "more pixels than bytes");
    // Everything becomes 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != w * 4)
        png_error(png, "unexpected layout");
    image.width = static_cast<std::uint32_t>(w);
    image.height = static_cast<std::uint32_t>(h);
    image.rgba.resize(w * h * 4);
    for (int pass = 0; pass < passes; ++pass)
        for (std::uint64_t y = 0; y < h; ++y)
            png_read_row(png, image.rgba.data() + y * w * 4, nullptr);
}

}  // namespace

std::optional<PngImage> PngImage::Decode(std::string_view bytes) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return std::nullopt;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &QuietError, &QuietWarning);
    if (png == nullptr)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    ReadCursor cursor{bytes};
    PngImage image;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &cursor, &ReadBytes);
    ReadImage(png, info, bytes.size(), image);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

}  // namespace Engine
