#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

// Operations on the engine's colour, the colour first. Inside this namespace the engine is
// spelled `::Engine`.
namespace Extensions::Engine {

// The engine's 8-bit colour.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Each channel clamped to 0..1, times 255, rounded to the nearest byte (halves to even).
Color32 ToColor32(::Engine::Color color);
::Engine::Color ToColor(Color32 color);

// The hexcone model, hue, saturation and value each in 0..1; alpha is not involved.
void RGBToHSV(::Engine::Color color, float& h, float& s, float& v);
::Engine::Color HSVToRGB(float h, float s, float v);

float GetHue(::Engine::Color color);
float GetSaturation(::Engine::Color color);
float GetValue(::Engine::Color color);

::Engine::Color Lighter(::Engine::Color color);
// factor is clamped to 0..1: 0 keeps the colour, 1 gives white (alpha kept).
::Engine::Color Lighter(::Engine::Color color, float factor);
::Engine::Color Darker(::Engine::Color color);
// factor is the share kept, clamped to 0..1: 1 keeps the colour, 0 gives black (alpha kept).
::Engine::Color Darker(::Engine::Color color, float factor);
::Engine::Color Inverse(::Engine::Color color);
bool EqualsApproximately(::Engine::Color color, ::Engine::Color other);

float Brightness(::Engine::Color color);
float BrightnessPerceptual(::Engine::Color color);

::Engine::Color WithAlpha(::Engine::Color color, float alpha);
// The four below go through HSV and come back opaque.
::Engine::Color WithHue(::Engine::Color color, float hue);
::Engine::Color WithSaturation(::Engine::Color color, float saturation);
::Engine::Color OffsetSaturation(::Engine::Color color, float offset);
::Engine::Color ScaleSaturation(::Engine::Color color, float factor);
// Near-black colours (brightness below 0.001) become the grey of that brightness.
::Engine::Color WithBrightness(::Engine::Color color, float brightness);
::Engine::Color WithBrightnessPerceptual(::Engine::Color color, float brightnessPerceptual);
::Engine::Color Opaque(::Engine::Color color);

// Eight upper-case hexadecimal digits, red, green, blue, alpha, without prefix.
std::string ToHexCode(::Engine::Color color);
// Hexadecimal colour text ("#RRGGBB", "0xRRGGBBAA" and the like): every "0x" and "#" is dropped;
// text shorter than six characters gives the fallback; a channel that does not parse takes the
// fallback's; alpha is opaque unless the text gives it.
::Engine::Color ToColorFromHex(std::string_view s);
::Engine::Color ToColorFromHex(std::string_view s, ::Engine::Color fallback);

}  // namespace Extensions::Engine
