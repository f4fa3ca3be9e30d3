// Reads arbitrary text as a hexadecimal colour: every channel comes out as a byte over 255, and
// a colour's own hexadecimal code reads back as the same colour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/engine/ColorExtensions.h"

using namespace Extensions::Engine;

namespace {

bool IsByteChannel(float c) {
    const float scaled = c * 255.0f;
    return c >= 0 && c <= 1 && std::abs(scaled - std::nearbyint(scaled)) < 1e-3f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Engine::Color fallback{0.25f, 0.5f, 0.75f, 0.1f};
    const Engine::Color c = ToColorFromHex(text, fallback);
    if (c == fallback)
        return 0;
    if (!IsByteChannel(c.r) || !IsByteChannel(c.g) || !IsByteChannel(c.b) || !IsByteChannel(c.a))
        std::abort();
    if (ToColorFromHex(ToHexCode(c), fallback) != c)
        std::abort();
    return 0;
}
