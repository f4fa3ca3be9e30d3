/*
 * Converts between Cartesian and spherical coordinates, computing the trigonometry in double and
 * storing float results.
 */
#include "foundation/geometry/SphericalVector3.h"

#include <cmath>
#include <limits>

namespace Extensions::Geometry {

namespace {

constexpr float kPi = 3.1415927f;

float CosF(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
float SinF(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}

}  // namespace

::Engine::Vector3 SphericalVector3::ToCartesian() const {
    ::Engine::Vector3 out;
    SphericalToCartesian(radius, azimuthAngle, inclinationAngle, out);
    return out;
}

void SphericalVector3::SphericalToCartesian(float radius, float azimuth, float inclination,
                                            ::Engine::Vector3& outCartesian) {
    // Length of the vector's projection on the x-z plane, which the azimuth then splits into x and
    // z.
    const float a = radius * CosF(inclination);
    outCartesian.x = a * CosF(azimuth);
    outCartesian.y = radius * SinF(inclination);
    outCartesian.z = a * SinF(azimuth);
}

void SphericalVector3::CartesianToSpherical(::Engine::Vector3 cart, float& outRadius,
                                            float& outAzimuth, float& outInclination) {
    // Avoids 0/0 for points on the y axis: (0, 1, 0) gets azimuth 0. The square of the substitute
    // underflows to 0, so the radius is unaffected.
    if (cart.x == 0.0f)
        cart.x = std::numeric_limits<float>::denorm_min();
    outRadius = std::sqrt(cart.x * cart.x + cart.y * cart.y + cart.z * cart.z);
    outAzimuth = static_cast<float>(std::atan(static_cast<double>(cart.z / cart.x)));
    // atan covers only the half-plane of positive x, so negative x needs half a turn more: (-1, 0,
    // 1) gives -π/4 + π = 3π/4. Azimuths therefore run from -π/2 to about 3π/2, not -π to π.
    if (cart.x < 0.0f)
        outAzimuth += kPi;
    outInclination = static_cast<float>(std::asin(static_cast<double>(cart.y / outRadius)));
}

SphericalVector3 SphericalVector3::CartesianToSpherical(::Engine::Vector3 cartCoords) {
    SphericalVector3 out;
    CartesianToSpherical(cartCoords, out.radius, out.azimuthAngle, out.inclinationAngle);
    return out;
}

}  // namespace Extensions::Geometry
