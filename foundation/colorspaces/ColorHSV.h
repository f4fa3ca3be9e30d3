#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Extensions::ColorSpaces {

// A colour as hue, saturation, value and alpha. The hue is a fraction of the colour circle
// (0 red, 1/3 green, 2/3 blue); operations that move it wrap it into [0, 1). Nothing is clamped.
struct ColorHSV {
    float h = 0;
    float s = 0;
    float v = 0;
    float a = 0;

    constexpr ColorHSV() = default;
    constexpr ColorHSV(float h_, float s_, float v_) : h(h_), s(s_), v(v_), a(1) {}
    constexpr ColorHSV(float h_, float s_, float v_, float a_) : h(h_), s(s_), v(v_), a(a_) {}
    // Implicit, as the engine's colour converts either way.
    ColorHSV(::Engine::Color color);  // NOLINT(google-explicit-constructor)

    // 0 h, 1 s, 2 v, 3 a; any other index throws std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;

    ColorHSV Complementary() const;
    // Degrees.
    ColorHSV OffsetHue(float angle) const;
    ColorHSV WithHue(float hue) const { return {hue, s, v, a}; }
    ColorHSV WithSaturation(float saturation) const { return {h, saturation, v, a}; }
    ColorHSV WithValue(float value) const { return {h, s, value, a}; }
    ColorHSV WithAlpha(float alpha) const { return {h, s, v, alpha}; }

    ::Engine::Color ToColor() const;
    operator ::Engine::Color() const { return ToColor(); }  // NOLINT(google-explicit-constructor)
    explicit operator ::Engine::Vector4() const { return {h, s, v, a}; }
    std::string ToHtmlStringRGB() const;
    std::string ToHtmlStringRGBA() const;

    // The colour, count − count/2 steps of −30°, count/2 steps of +30° (from a count of 2), and
    // the complementary when asked.
    std::vector<ColorHSV> GetAnalogousPalette(int count, bool withComplementary) const;
    std::vector<ColorHSV> GetTriadicPalette(bool withComplementary) const;
    std::vector<ColorHSV> GetTetradicPalette() const;

    // Along the short way round the colour circle (exactly half way round goes forward).
    static ColorHSV Lerp(const ColorHSV& from, const ColorHSV& to, float t);
    static ColorHSV LerpUnclamped(const ColorHSV& from, const ColorHSV& to, float t);

    // Exact equality of the four fields.
    friend bool operator==(const ColorHSV& x, const ColorHSV& y) {
        return x.h == y.h && x.s == y.s && x.v == y.v && x.a == y.a;
    }
    friend bool operator!=(const ColorHSV& x, const ColorHSV& y) { return !(x == y); }

    // Equal values hash alike, -0 and +0 included.
    std::size_t GetHashCode() const;
    // "HSVA(h, s, v, a)" with three decimals each.
    std::string ToString() const;
};

}  // namespace Extensions::ColorSpaces

template <>
struct std::hash<Extensions::ColorSpaces::ColorHSV> {
    std::size_t operator()(const Extensions::ColorSpaces::ColorHSV& c) const noexcept {
        return c.GetHashCode();
    }
};
