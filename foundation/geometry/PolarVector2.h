#pragma once

#include "platform/engine/Math.h"

namespace Extensions::Geometry {

// A two-component vector as a radius and an azimuth in radians, the azimuth kept in [−π, π) in
// single precision (so π itself is stored as −π, and 0 as −2.3841858e-7).
struct PolarVector2 {
    float radius = 0;
    float azimuth = 0;

    static const PolarVector2 Up;
    static const PolarVector2 Down;
    static const PolarVector2 Left;
    static const PolarVector2 Right;
    static const PolarVector2 Zero;

    PolarVector2(float radius_, float azimuth_);
    // Implicit either way, as the engine's vectors convert.
    PolarVector2(::Engine::Vector2 a) : PolarVector2(CartesianToPolar(a)) {}  // NOLINT
    operator ::Engine::Vector2() const { return PolarToCartesian(*this); }    // NOLINT

    // Radius the vector's length, azimuth atan2(y, x).
    static PolarVector2 CartesianToPolar(::Engine::Vector2 a);
    static ::Engine::Vector2 PolarToCartesian(const PolarVector2& a);
};

}  // namespace Extensions::Geometry
