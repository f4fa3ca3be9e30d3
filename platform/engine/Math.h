/*
 * Provides value types for vectors, rotations, colours and rectangles, and a few scalar helpers.
 * Rotations are built from an axis or from angles in degrees, combined by multiplication with the
 * right-hand factor acting first, and applied to a Vector3 by the same operator. Those operations
 * expect unit quaternions and do not normalise. Equality is exact on the floats, with no
 * tolerance.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector3 Scale(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {}; }
    constexpr bool operator==(const Quaternion&) const = default;

    // The result is not brought back to unit length, so rounding builds up over long chains of
    // products.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = q v q*
        Vector3 u{x, y, z};
        float s = w;
        auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
        auto cross = [](Vector3 a, Vector3 b) {
            return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        // With u the vector part and s the scalar, the product comes to 2(u.v)u + (s*s - u.u)v +
        // 2s(u x v). A quarter turn about z has u = (0, 0, 0.707) and s = 0.707; for v = (1, 0, 0)
        // the first two terms vanish and the cross product gives (0, 1, 0).
        return u * (2.0f * dot(u, v)) + v * (s * s - dot(u, u)) + cross(u, v) * (2.0f * s);
    }
    // The conjugate, which equals the inverse only at unit length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // `angle` degrees about `axis` (need not be of unit length).
    static Quaternion AngleAxis(float angle, Vector3 axis) {
        const float length = axis.Magnitude();
        // A zero axis gives no direction, and dividing by its length would yield NaN.
        if (length == 0)
            return Identity();
        constexpr float d2r = 3.14159265358979f / 180.0f;
        const float h = angle * d2r * 0.5f;
        // Dividing by the length normalises the axis: 90 degrees about (0, 2, 0) has s = 0.707 /
        // 2, so y = 0.707 and w = 0.707.
        const float s = std::sin(h) / length;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }

    // Degrees, applied z, then x, then y.
    static Quaternion Euler(float ex, float ey, float ez) {
        constexpr float d2r = 3.14159265358979f / 180.0f;
        auto axis = [](float angle, Vector3 a) {
            float h = angle * 0.5f;
            float s = std::sin(h);
            return Quaternion{a.x * s, a.y * s, a.z * s, std::cos(h)};
        };
        // The rightmost factor acts first; eulerAngles relies on this order, so change both
        // together.
        return axis(ey * d2r, Vector3::Up()) * axis(ex * d2r, Vector3::Right()) *
               axis(ez * d2r, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // The angles Euler() takes to give this rotation, each in [0, 360).
    Vector3 eulerAngles() const {
        // Worked in double from the rotation matrix; atan2 keeps the tilt exact near 90 degrees.
        const double qx = x, qy = y, qz = z, qw = w;
        // For Euler's order, m10 = cos x sin z, m11 = cos x cos z and m12 = -sin x. The root cosX
        // cannot be negative, so the tilt falls in -90 to 90 before wrapping: Euler(100, 0, 0)
        // reads back as about (80, 180, 180), the same rotation.
        const double m10 = 2 * (qx * qy + qz * qw), m11 = 1 - 2 * (qx * qx + qz * qz);
        const double m12 = 2 * (qy * qz - qx * qw);
        const double cosX = std::sqrt(m10 * m10 + m11 * m11);
        double ex = std::atan2(-m12, cosX), ey = 0, ez = 0;
        // Below this limit m10 and m11 are mostly rounding noise and z cannot be told from y. Only
        // their difference (tilt 90) or sum (tilt -90) is left: Euler(90, 30, 10) reads back as
        // about (90, 20, 0).
        if (cosX > 1e-6) {
            ey = std::atan2(2 * (qx * qz + qy * qw), 1 - 2 * (qx * qx + qy * qy));
            ez = std::atan2(m10, m11);
        } else {
            // Looking straight up or down: the z turn folds into the y turn.
            ey = std::atan2(-2 * (qx * qz - qy * qw), 1 - 2 * (qy * qy + qz * qz));
        }
        auto degrees = [](double radians) {
            double d = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
            if (d < 0)
                d += 360.0;
            const auto f = static_cast<float>(d);
            // A tiny negative angle plus 360 can round up to 360 as a float, which is outside the
            // range.
            return f >= 360.0f ? 0.0f : f;
        };
        return {degrees(ex), degrees(ey), degrees(ez)};
    }
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.9215686f, 0.01568628f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // The low edges belong to the rectangle and the high ones do not, so a point on an edge shared
    // by two neighbours falls in just one of them. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
};

namespace Mathf {
// Expects lo <= hi; NaN fails both tests and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target itself prevents overshoot: from 0 to 10 in steps of 3 gives 3, 6, 9,
    // 10.
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Smooth two-dimensional gradient noise in [0, 1]: the same point always gives the same value,
// 0.5 at whole-number points, and nearby points give nearby values.
float PerlinNoise(float x, float y);
}  // namespace Mathf

}  // namespace Engine
