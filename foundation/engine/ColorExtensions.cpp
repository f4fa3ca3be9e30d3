/*
 * Converts the engine's colour between float channels, bytes, HSV and hexadecimal text, and
 * derives changed colours from it. Changes of hue and saturation go through RGBToHSV and HSVToRGB
 * and lose the alpha on the way; lightening, darkening, inverting and the brightness changes work
 * on the channels and keep it. Hexadecimal text passes through Color32 in both directions, so it
 * carries eight bits a channel.
 */
#include "foundation/engine/ColorExtensions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "foundation/system/Unicode.h"

namespace Extensions::Engine {

using ::Engine::Color;

namespace {

// A NaN is caught first because clamp lets it through and its conversion to a byte is undefined. A
// channel of 0.5 gives 127.5, which rounds to the even 128.
std::uint8_t ToByte(float channel) {
    if (std::isnan(channel))
        return 0;
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Color Rgb(Color c, float r, float g, float b) {
    return {r, g, b, c.a};
}

bool IsHexBlank(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r');
}

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

// One byte of hexadecimal digits, blanks allowed before and after them.
std::uint8_t TryParseByte(const std::vector<char32_t>& chars, std::size_t from,
                          std::uint8_t defaultValue) {
    // Two characters are read without a length check, so the caller must make sure that they
    // exist. A blank beside a digit leaves a one-digit number: a space and then 5 gives 5, not 80.
    std::size_t begin = from, end = from + 2;
    while (begin < end && IsHexBlank(chars[begin]))
        ++begin;
    while (end > begin && IsHexBlank(chars[end - 1]))
        --end;
    if (begin == end)
        return defaultValue;
    int value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const int digit = HexDigit(chars[i]);
        if (digit < 0)
            return defaultValue;
        value = value * 16 + digit;
    }
    // Two digits at most, so the value stays within 15 * 16 + 15 = 255.
    return static_cast<std::uint8_t>(value);
}

// The part must not be empty: find would then match at the same position for ever.
std::string RemoveAll(std::string_view s, std::string_view part) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = s.find(part, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(s.substr(pos, hit - pos));
        pos = hit + part.size();
    }
    out.append(s.substr(pos));
    return out;
}

// Through HSV and back, with the saturation changed by `saturation`; the result is opaque.
template <typename F>
Color WithHsvSaturation(Color color, F saturation) {
    float h, s, v;
    RGBToHSV(color, h, s, v);
    return HSVToRGB(h, saturation(s), v);
}

}  // namespace

Color32 ToColor32(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color ToColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void RGBToHSV(Color c, float& h, float& s, float& v) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    v = max;
    s = max > 0 ? delta / max : 0;
    // Written as a negation so that a NaN difference also ends here with hue 0. Greys have no hue
    // of their own and get 0 as well.
    if (!(delta > 0)) {
        h = 0;
        return;
    }
    // The largest channel sets the base at 0, 2 or 4 sixths, and the other two shift it by at most
    // one sixth either way. Red 1, green 0, blue 0.5 gives -0.5 sixths, about -0.083, which wraps
    // to 0.917.
    float sixths;
    if (max == c.r)
        sixths = (c.g - c.b) / delta;
    else if (max == c.g)
        sixths = 2 + (c.b - c.r) / delta;
    else
        sixths = 4 + (c.r - c.g) / delta;
    h = sixths / 6.0f;
    if (h < 0)
        h += 1;
}

Color HSVToRGB(float h, float s, float v) {
    // A grey is returned before the hue is used, so its hue may hold anything.
    if (s == 0)
        return {v, v, v, 1};
    // Only the fraction of the hue counts: 1.25 and -0.75 both act as 0.25, which scales to 1.5,
    // sector 1 with f at 0.5. A tiny negative hue can round up to a full 6, which the remainder
    // below turns into sector 0.
    const float scaled = (h - std::floor(h)) * 6.0f;
    const float whole = std::floor(scaled);
    // A hue that is not a number falls in the first sector; its channels are not numbers.
    const int sector = whole >= 0 && whole <= 6 ? static_cast<int>(whole) % 6 : 0;
    const float f = scaled - whole;
    // Within a sector one channel stays at v and one at p, the lowest; the third falls from v to p
    // as q or rises from p to v as t.
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

float GetHue(Color color) {
    float h, s, v;
    RGBToHSV(color, h, s, v);
    return h;
}

float GetSaturation(Color color) {
    float h, s, v;
    RGBToHSV(color, h, s, v);
    return s;
}

float GetValue(Color color) {
    float h, s, v;
    RGBToHSV(color, h, s, v);
    return v;
}

Color Lighter(Color c) {
    // A quarter of the way to white: a channel of 0.2 becomes 0.4.
    return Lighter(c, 0.25f);
}

Color Lighter(Color c, float factor) {
    factor = std::clamp(factor, 0.0f, 1.0f);
    return Rgb(c, c.r + (1 - c.r) * factor, c.g + (1 - c.g) * factor, c.b + (1 - c.b) * factor);
}

Color Darker(Color c) {
    return Darker(c, 0.75f);
}

Color Darker(Color c, float factor) {
    factor = std::clamp(factor, 0.0f, 1.0f);
    return Rgb(c, c.r * factor, c.g * factor, c.b * factor);
}

Color Inverse(Color c) {
    return Rgb(c, 1 - c.r, 1 - c.g, 1 - c.b);
}

bool EqualsApproximately(Color c, Color o) {
    // The limit of 0.02 is just over five byte steps (5 / 255 is about 0.0196). A NaN channel
    // makes the colours unequal.
    return std::abs(c.r - o.r) < 0.02f && std::abs(c.g - o.g) < 0.02f &&
           std::abs(c.b - o.b) < 0.02f && std::abs(c.a - o.a) < 0.02f;
}

float Brightness(Color c) {
    return (c.r + c.g + c.b) * 0.33333334f;
}

float BrightnessPerceptual(Color c) {
    // The Rec. 709 weights, applied to the channels as stored; they add up to 1, so a grey keeps
    // its level.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Color WithHue(Color color, float hue) {
    float h, s, v;
    RGBToHSV(color, h, s, v);
    return HSVToRGB(hue, s, v);
}

Color WithSaturation(Color color, float saturation) {
    return WithHsvSaturation(color, [=](float) { return saturation; });
}

Color OffsetSaturation(Color color, float offset) {
    // The sum is not clamped; above 1 the lowest channel goes negative for a positive value. A
    // grey comes back from RGBToHSV with hue 0, so a positive offset tints it red, whereas
    // ScaleSaturation leaves it grey.
    return WithHsvSaturation(color, [=](float s) { return s + offset; });
}

Color ScaleSaturation(Color color, float factor) {
    return WithHsvSaturation(color, [=](float s) { return s * factor; });
}

Color WithBrightness(Color c, float brightness) {
    const float current = Brightness(c);
    if (current < 0.001f)
        return {brightness, brightness, brightness, c.a};
    // One common factor keeps the ratios between the channels, but nothing caps the result: (0.5,
    // 0.1, 0) has brightness 0.2, and asking for 0.8 gives (2, 0.4, 0).
    const float k = brightness / current;
    return Rgb(c, c.r * k, c.g * k, c.b * k);
}

Color WithBrightnessPerceptual(Color c, float brightnessPerceptual) {
    const float current = BrightnessPerceptual(c);
    if (current < 0.001f)
        return {brightnessPerceptual, brightnessPerceptual, brightnessPerceptual, c.a};
    const float k = brightnessPerceptual / current;
    return Rgb(c, c.r * k, c.g * k, c.b * k);
}

Color Opaque(Color c) {
    return WithAlpha(c, 1);
}

std::string ToHexCode(Color color) {
    const Color32 c = ToColor32(color);
    return fmt::format("{0:02X}{1:02X}{2:02X}{3:02X}", c.r, c.g, c.b, c.a);
}

Color ToColorFromHex(std::string_view s) {
    return ToColorFromHex(s, Color::White());
}

Color ToColorFromHex(std::string_view s, Color fallback) {
    const std::string text = RemoveAll(RemoveAll(s, "0x"), "#");
    // Decoded to code points so that lengths and positions count characters, not UTF-8 bytes.
    std::vector<char32_t> chars;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto cp = System::Unicode::DecodeAt(text, pos);
        chars.push_back(cp.value);
        pos += cp.length;
    }
    // Guarantees the three pairs read below; the fourth has its own length test.
    if (chars.size() < 6)
        return fallback;
    const Color32 base = ToColor32(fallback);
    Color32 out;
    out.r = TryParseByte(chars, 0, base.r);
    out.g = TryParseByte(chars, 2, base.g);
    out.b = TryParseByte(chars, 4, base.b);
    // An alpha pair that does not parse gives 255, not the fallback's alpha. A seventh character
    // alone is ignored, as are those after the eighth.
    out.a = chars.size() >= 8 ? TryParseByte(chars, 6, 255) : 255;
    return ToColor(out);
}

}  // namespace Extensions::Engine
