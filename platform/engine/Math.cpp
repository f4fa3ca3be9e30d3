#include "platform/engine/Math.h"

#include <array>
#include <cstdint>

namespace Engine::Mathf {
namespace {

// A fixed shuffle of 0..255, repeated once so that lookups need no wrapping.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i)
        p[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i)
        doubled[i] = p[i & 255];
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// The dot product of the corner's gradient (one of eight directions) with the offset.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// The lattice cell of a whole number, wrapped to the permutation's 256 entries.
int Cell(float whole) {
    float wrapped = std::fmod(whole, 256.0f);
    if (wrapped < 0)
        wrapped += 256.0f;
    return static_cast<int>(wrapped) & 255;
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = Cell(fx);
    const int yi = Cell(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const auto& p = kPermutation;
    const int a = p[xi] + yi;
    const int b = p[xi + 1] + yi;
    const float bottom = Lerp(Gradient(p[a], dx, dy), Gradient(p[b], dx - 1, dy), u);
    const float top = Lerp(Gradient(p[a + 1], dx, dy - 1), Gradient(p[b + 1], dx - 1, dy - 1), u);
    // The raw value lies within [-1, 1].
    return Clamp01((Lerp(bottom, top, v) + 1.0f) * 0.5f);
}

}  // namespace Engine::Mathf
