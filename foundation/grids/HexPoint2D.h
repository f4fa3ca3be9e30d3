#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Extensions::Engine {

// Axial coordinates of a hexagon; Z is the third cube coordinate, so X + Y + Z = 0.
struct HexPoint2D {
    std::int32_t x = 0;
    std::int32_t y = 0;

    static const HexPoint2D Zero;

    constexpr HexPoint2D() = default;
    constexpr HexPoint2D(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    constexpr std::int32_t X() const { return x; }
    constexpr void SetX(std::int32_t value) { x = value; }
    constexpr std::int32_t Y() const { return y; }
    constexpr void SetY(std::int32_t value) { y = value; }
    // Wraps around at the ends of the int range, as the coordinates do.
    constexpr std::int32_t Z() const {
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(x) - y);
    }

    constexpr bool IsZero() const { return x == 0 && y == 0; }

    friend constexpr bool operator==(const HexPoint2D& a, const HexPoint2D& b) {
        return a.x == b.x && a.y == b.y;
    }
    friend constexpr bool operator!=(const HexPoint2D& a, const HexPoint2D& b) { return !(a == b); }
    bool Equals(const HexPoint2D& other) const { return *this == other; }
    // False for anything that is not a hex point.
    bool Equals(const std::any& other) const;

    constexpr std::int32_t GetHashCode() const { return x ^ y; }
    // "{X: 1, Y: 2, Z: -3}".
    std::string ToString() const;
};

inline constexpr HexPoint2D HexPoint2D::Zero{0, 0};

}  // namespace Extensions::Engine

template <>
struct std::hash<Extensions::Engine::HexPoint2D> {
    std::size_t operator()(const Extensions::Engine::HexPoint2D& p) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
    }
};
