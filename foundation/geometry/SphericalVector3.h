#pragma once

#include "platform/engine/Math.h"

namespace Extensions::Geometry {

// A three-component vector as a radius, an azimuth and an inclination in radians. The y axis
// points up; the azimuth turns in the x-z plane from +x toward +z; the inclination is the
// elevation above that plane.
class SphericalVector3 {
public:
    float radius = 0;
    float azimuthAngle = 0;
    float inclinationAngle = 0;

    SphericalVector3() = default;

    // (r cos(incl) cos(az), r sin(incl), r cos(incl) sin(az)).
    ::Engine::Vector3 ToCartesian() const;

    static void SphericalToCartesian(float radius, float azimuth, float inclination,
                                     ::Engine::Vector3& outCartesian);
    // An x of exactly 0 is taken as the smallest denormal float, so the azimuth of a point on
    // the z axis is ±π/2. The origin gives radius 0 and a NaN inclination.
    static void CartesianToSpherical(::Engine::Vector3 cart, float& outRadius, float& outAzimuth,
                                     float& outInclination);
    static SphericalVector3 CartesianToSpherical(::Engine::Vector3 cartCoords);
};

}  // namespace Extensions::Geometry
