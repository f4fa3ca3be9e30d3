/*
 * Converts between Cartesian and polar vectors, with each two-argument construction passing its
 * angle through NormalizeAzimuth.
 */
#include "foundation/geometry/PolarVector2.h"

#include <cmath>

namespace Extensions::Geometry {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// (((a + π) rem 2π) + 2π) rem 2π − π in float, the remainder taking the dividend's sign.
float NormalizeAzimuth(float a) {
    // The inner remainder can be negative, so a full turn is added and the remainder taken again.
    // For -3π/2: adding π gives -π/2, the extra turn gives 3π/2, and subtracting π leaves π/2.
    return std::fmod(std::fmod(a + kPi, kTwoPi) + kTwoPi, kTwoPi) - kPi;
}

}  // namespace

const PolarVector2 PolarVector2::Up(1.0f, kPi / 2.0f);
const PolarVector2 PolarVector2::Down(1.0f, -kPi / 2.0f);
const PolarVector2 PolarVector2::Left(1.0f, kPi);
const PolarVector2 PolarVector2::Right(1.0f, 0.0f);
const PolarVector2 PolarVector2::Zero(0.0f, 0.0f);

PolarVector2::PolarVector2(float radius_, float azimuth_)
    : radius(radius_), azimuth(NormalizeAzimuth(azimuth_)) {}

PolarVector2 PolarVector2::CartesianToPolar(::Engine::Vector2 a) {
    const float angle =
        static_cast<float>(std::atan2(static_cast<double>(a.y), static_cast<double>(a.x)));
    // The braces call the normalizing constructor, so atan2's π for (-1, 0) is stored as about -π.
    return {a.Magnitude(), angle};
}

::Engine::Vector2 PolarVector2::PolarToCartesian(const PolarVector2& a) {
    const double azimuth = static_cast<double>(a.azimuth);
    return {static_cast<float>(std::cos(azimuth)) * a.radius,
            static_cast<float>(std::sin(azimuth)) * a.radius};
}

}  // namespace Extensions::Geometry
