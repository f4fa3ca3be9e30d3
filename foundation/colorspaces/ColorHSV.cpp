/*
 * Converts colors between RGB and hue, saturation, value and alpha, and derives palettes, blends,
 * text and hashes from them. Hue is a fraction of a full turn, so 0.5 is 180 degrees, and the
 * methods that shift it pass the result through Wrap to bring it back into [0, 1). Palettes and
 * blends return new colors and leave the source as it was.
 */
#include "foundation/colorspaces/ColorHSV.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/engine/ColorExtensions.h"

namespace Extensions::ColorSpaces {

namespace {

// Rounding down rather than truncating makes negative hues wrap too: -0.25 becomes 0.75.
float Wrap(float x) {
    const float w = x - std::floor(x);
    // Just below 0 the difference rounds up to 1, which is outside the circle's range.
    return w >= 1.0f ? 0.0f : w;
}

std::uint64_t Bits(float f) {
    // -0 and +0 compare equal, so they must hash alike.
    if (f == 0.0f)
        f = 0.0f;
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

}  // namespace

ColorHSV::ColorHSV(::Engine::Color color) : a(color.a) {
    Engine::RGBToHSV(color, h, s, v);
}

float& ColorHSV::operator[](int index) {
    switch (index) {
        case 0:
            return h;
        case 1:
            return s;
        case 2:
            return v;
        case 3:
            return a;
        default:
            throw std::out_of_range("ColorHSV index must be 0 to 3");
    }
}

float ColorHSV::operator[](int index) const {
    // Casting const away lets both overloads share one switch; nothing is written, as the value is
    // returned by copy.
    return const_cast<ColorHSV&>(*this)[index];
}

ColorHSV ColorHSV::Complementary() const {
    return {Wrap(h + 0.5f), s, v, a};
}

ColorHSV ColorHSV::OffsetHue(float angle) const {
    return {Wrap(h + angle / 360.0f), s, v, a};
}

::Engine::Color ColorHSV::ToColor() const {
    return Engine::WithAlpha(Engine::HSVToRGB(h, s, v), a);
}

std::string ColorHSV::ToHtmlStringRGB() const {
    // Depends on ToHexCode putting the six RGB digits first, with no prefix.
    return Engine::ToHexCode(ToColor()).substr(0, 6);
}

std::string ColorHSV::ToHtmlStringRGBA() const {
    return Engine::ToHexCode(ToColor());
}

std::vector<ColorHSV> ColorHSV::GetAnalogousPalette(int count, bool withComplementary) const {
    // The count leaves out this color and the complement, and an odd one favors the lower side.
    // With hue 180 degrees and count 3, half is 1 and the hues are 180, 150, 120 and 210.
    const int half = count / 2;
    std::vector<ColorHSV> out{*this};
    for (int k = 1; k <= count - half; ++k)
        out.push_back(WithHue(Wrap(h - 30.0f * static_cast<float>(k) / 360.0f)));
    if (count >= 2)
        for (int k = 1; k <= half; ++k)
            out.push_back(WithHue(Wrap(h + 30.0f * static_cast<float>(k) / 360.0f)));
    if (withComplementary)
        out.push_back(Complementary());
    return out;
}

std::vector<ColorHSV> ColorHSV::GetTriadicPalette(bool withComplementary) const {
    std::vector<ColorHSV> out{*this, WithHue(Wrap(h - 0.33333334f)),
                              WithHue(Wrap(h + 0.33333334f))};
    if (withComplementary)
        out.push_back(Complementary());
    return out;
}

std::vector<ColorHSV> ColorHSV::GetTetradicPalette() const {
    const float opposite = Wrap(h + 0.5f);
    // Two complementary pairs 60 degrees apart: hue 0 gives 0, 60, 180 and 240 degrees.
    return {*this, WithHue(Wrap(h + 0.16666667f)), WithHue(opposite),
            WithHue(Wrap(opposite + 0.16666667f))};
}

ColorHSV ColorHSV::Lerp(const ColorHSV& from, const ColorHSV& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

ColorHSV ColorHSV::LerpUnclamped(const ColorHSV& from, const ColorHSV& to, float t) {
    // Hue takes the shorter way round the circle. From 0.1 to 0.9, d is 0.8 and becomes -0.2, so
    // halfway lies at hue 0 instead of 0.5. A gap of exactly 0.5 goes upward.
    float d = Wrap(to.h - from.h);
    if (d > 0.5f)
        d -= 1.0f;
    return {Wrap(from.h + d * t), from.s + (to.s - from.s) * t, from.v + (to.v - from.v) * t,
            from.a + (to.a - from.a) * t};
}

std::size_t ColorHSV::GetHashCode() const {
    // Each channel is mixed in with its own offset and in a fixed order, so swapping two channel
    // values changes what is hashed.
    std::uint64_t x = Mix(Bits(h));
    x = Mix(x ^ (Bits(s) + 0x9E3779B97F4A7C15ull));
    x = Mix(x ^ (Bits(v) + 0x9E3779B97F4A7C15ull * 2));
    x = Mix(x ^ (Bits(a) + 0x9E3779B97F4A7C15ull * 3));
    return static_cast<std::size_t>(x);
}

std::string ColorHSV::ToString() const {
    return fmt::format("HSVA({0:.3f}, {1:.3f}, {2:.3f}, {3:.3f})", h, s, v, a);
}

}  // namespace Extensions::ColorSpaces
