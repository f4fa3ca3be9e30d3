/*
 * Clamps, range tests, remapping, rounding and wrapping of single floats, each a pure function of
 * its arguments. The remaps neither clamp their result nor check for equal source bounds, so a
 * zero-width source range yields an infinity or NaN.
 */
#include "foundation/system/FloatExtensions.h"

#include <algorithm>
#include <cmath>

#include "foundation/Exceptions.h"

namespace Extensions::System {

float ClampTo(float f, float min, float max) {
    if (min < max)
        return f < min ? min : (f > max ? max : f);
    return f < max ? max : (f > min ? min : f);
}

float ClampToUnit(float f) {
    return f < 0.0f ? 0.0f : std::min(f, 1.0f);
}

// NaN fails the comparison and so becomes 0, whereas ClampToUnit passes NaN through.
float ClampToPositive(float f) {
    return f > 0.0f ? f : 0.0f;
}

bool IsDefinite(float f) {
    return std::isfinite(f);
}

bool InRange(float f, float min, float max) {
    return min <= max ? (f >= min && f <= max) : (f >= max && f <= min);
}

float RemapTo(float f, float sourceMin, float sourceMax, float targetMin, float targetMax) {
    return (f - sourceMin) * (targetMax - targetMin) / (sourceMax - sourceMin) + targetMin;
}

float RemapToUnit(float f, float sourceMin, float sourceMax) {
    return (f - sourceMin) / (sourceMax - sourceMin);
}

float RoundToNearest(float f, float multiple) {
    if (!(multiple > 0.0f))
        throw ArgumentOutOfRangeException("multiple", "The multiple must be positive.");
    if (multiple >= 1.0f)
        return std::round(f / multiple) * multiple;
    // With f = 2.3 and multiple = 0.25 the steps run 2, 2.25, 2.5; 2.25 lies 0.05 away and 2.5
    // lies 0.2 away, so 2.25 is returned.
    float step = std::floor(f);
    float previous = step;
    while (step < f) {
        const float next = step + multiple;
        // Below the float spacing at f the steps would never move.
        if (!(next > step))
            return f;
        previous = step;
        step = next;
    }
    return (f - previous) < (step - f) ? previous : step;
}

float Sign(float x) {
    if (x > 0.0f)
        return 1.0f;
    if (x < 0.0f)
        return -1.0f;
    return 0.0f;
}

bool ToBool(float f) {
    return f >= 0.5f;
}

float ToPrecision(float f, std::int32_t digits) {
    if (f == 0.0f)
        return 0.0f;
    // For 1234 and 2 digits the magnitude is 4 and the scale 0.01, so 12.34 rounds to 12 and
    // becomes 1200. Zero has returned already because its logarithm is infinite.
    const double magnitude = std::ceil(std::log10(std::fabs(static_cast<double>(f))));
    const double scale = std::pow(10.0, static_cast<double>(digits) - magnitude);
    return static_cast<float>(std::nearbyint(scale * static_cast<double>(f)) / scale);
}

float WrapTo(float f, float min, float max) {
    const float range = max - min;
    // The inner fmod keeps the sign of f - min, so range is added before the second one: -1 in 0
    // to 5 goes -1, 4, 4.
    return std::fmod(range + std::fmod(f - min, range), range) + min;
}

float WrapToUnit(float f) {
    return std::fmod(std::fmod(f, 1.0f) + 1.0f, 1.0f);
}

}  // namespace Extensions::System
