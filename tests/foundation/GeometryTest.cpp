/*
 * Pins down the conversions between Cartesian, polar and spherical vectors, and the plain holders
 * for ranges and bounded numbers. Points and angles go into the vector types and are read back.
 * Stored angles are partly compared exactly, because their rounding is part of the result, while
 * round trips get a tolerance for what the trigonometry loses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/geometry/PolarVector2.h"
#include "foundation/geometry/SphericalVector3.h"
#include "foundation/numericdatastructures/CurrentMaxInteger.h"
#include "foundation/numericranges/FloatRange.h"
#include "foundation/numericranges/IntegerRange.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Extensions::Geometry::PolarVector2;
using Extensions::Geometry::SphericalVector3;

constexpr float kPi = 3.1415927f;

TEST(PolarVector2Test, AzimuthIsNormalisedInSinglePrecision) {
    struct Case {
        float azimuth;
        float stored;
    };
    // Exact floats: the normalisation is part of the stored value.
    const Case cases[] = {
        {3 * kPi / 2, -1.5707963f}, {kPi, -kPi},         {kPi / 2, 1.5707967f},
        {-kPi / 2, -1.5707963f},    {0, -2.3841858e-7f}, {-3 * kPi, -3.14159226f},
    };
    // 3π/2, about 4.712, loses a full turn and is stored as about -1.571; π itself lands on -π.
    // Doing the float steps in another order can change the last digits, such as the -2.38e-7
    // stored for 0.
    for (const auto& c : cases)
        EXPECT_EQ(PolarVector2(2, c.azimuth).azimuth, c.stored) << c.azimuth;
    EXPECT_EQ(PolarVector2(-3, 0).radius, -3);  // the radius is kept as given

    // The constants carry the same rounding as constructed values: Up equals the kPi / 2 row and
    // Right the row for 0.
    EXPECT_EQ(PolarVector2::Up.azimuth, 1.5707967f);
    EXPECT_EQ(PolarVector2::Down.azimuth, -1.5707963f);
    EXPECT_EQ(PolarVector2::Left.azimuth, -3.1415927f);
    EXPECT_EQ(PolarVector2::Right.azimuth, -2.3841858e-7f);
    EXPECT_EQ(PolarVector2::Zero.azimuth, -2.3841858e-7f);
    EXPECT_EQ(PolarVector2::Zero.radius, 0);
    EXPECT_EQ(PolarVector2::Up.radius, 1);
}

TEST(PolarVector2Test, ConversionsBothWays) {
    const PolarVector2 up = PolarVector2::CartesianToPolar({0, 2});
    EXPECT_EQ(up.radius, 2);
    EXPECT_EQ(up.azimuth, 1.5707967f);
    EXPECT_EQ(PolarVector2::CartesianToPolar({-1, 0}).azimuth, -kPi);

    // Both conversions are implicit, so plain initialisation goes to polar form and back.
    const PolarVector2 implicitFrom = Vector2(3, 4);
    EXPECT_FLOAT_EQ(implicitFrom.radius, 5);
    const Vector2 back = implicitFrom;
    EXPECT_NEAR(back.x, 3, 1e-5f);
    EXPECT_NEAR(back.y, 4, 1e-5f);
    const Vector2 left = PolarVector2::PolarToCartesian(PolarVector2::Left);
    EXPECT_NEAR(left.x, -1, 1e-6f);
    EXPECT_NEAR(left.y, 0, 1e-6f);
}

TEST(SphericalVector3Test, CartesianToSpherical) {
    // x = 0 becomes the smallest denormal, so z / x is +inf: this needs denormals kept.
    const SphericalVector3 onZ = SphericalVector3::CartesianToSpherical({0, 0, 5});
    EXPECT_EQ(onZ.radius, 5);
    EXPECT_FLOAT_EQ(onZ.azimuthAngle, kPi / 2);
    EXPECT_EQ(onZ.inclinationAngle, 0);

    // 0 / denormal is 0 (with denormals flushed it would be 0 / 0, NaN).
    float radius = -1, azimuth = -1, inclination = -1;
    // The outputs start at -1, so a 0 can only come from the call. At radius 0 the inclination has
    // no value and is left as NaN.
    SphericalVector3::CartesianToSpherical({0, 0, 0}, radius, azimuth, inclination);
    EXPECT_EQ(radius, 0);
    EXPECT_EQ(azimuth, 0);
    EXPECT_TRUE(std::isnan(inclination));

    // y is the height: the inclination is the arcsine of 2 / sqrt(8), which is π / 4.
    const SphericalVector3 back = SphericalVector3::CartesianToSpherical({-2, 2, 0});
    EXPECT_FLOAT_EQ(back.azimuthAngle, kPi);  // x < 0 adds π
    EXPECT_FLOAT_EQ(back.inclinationAngle, kPi / 4);
    EXPECT_FLOAT_EQ(back.radius, std::sqrt(8.0f));

    // volatile keeps the compiler from working out the product in advance, so it is computed in
    // the floating-point mode the test runs in.
    volatile float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_GT(tiny * 1.0f, 0.0f) << "denormals are flushed to zero";
}

TEST(SphericalVector3Test, ToCartesianRoundTrip) {
    const SphericalVector3 zero;
    EXPECT_EQ(zero.radius, 0);
    EXPECT_EQ(zero.azimuthAngle, 0);
    EXPECT_EQ(zero.inclinationAngle, 0);

    // x takes both signs because negative x goes through the correction by π.
    const Vector3 points[] = {{1, 2, 3}, {-1, 0.5f, -2}, {3, -4, 0.25f}};
    for (const Vector3& p : points) {
        const Vector3 q = SphericalVector3::CartesianToSpherical(p).ToCartesian();
        EXPECT_NEAR(q.x, p.x, 1e-5f);
        EXPECT_NEAR(q.y, p.y, 1e-5f);
        EXPECT_NEAR(q.z, p.z, 1e-5f);
    }
    Vector3 up;
    // An inclination of π / 2 points straight up, so y gets the whole radius.
    SphericalVector3::SphericalToCartesian(2, 0, kPi / 2, up);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_FLOAT_EQ(up.y, 2);
}

TEST(CurrentMaxIntegerTest, MinStartsAtZero) {
    // The arguments are current and max; min is not passed.
    const Extensions::NumericDataStructures::CurrentMaxInteger value(7, 3);
    EXPECT_EQ(value.current, 7);  // nothing is clamped
    EXPECT_EQ(value.min, 0);
    EXPECT_EQ(value.max, 3);
}

TEST(NumericRangesTest, BoundsAreKeptAsGiven) {
    // Reversed bounds are neither swapped nor refused, so users of a range cannot rely on min <=
    // max.
    const Extensions::NumericRanges::IntegerRange ints(5, -2);
    EXPECT_EQ(ints.min, 5);
    EXPECT_EQ(ints.max, -2);
    const Extensions::NumericRanges::FloatRange floats(1.5f, 0.5f);
    EXPECT_EQ(floats.min, 1.5f);
    EXPECT_EQ(floats.max, 0.5f);
}

}  // namespace
