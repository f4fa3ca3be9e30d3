#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace Extensions::Engine {

// An integer cell coordinate of the grids.
struct Point2D {
    std::int32_t x = 0;
    std::int32_t y = 0;

    // What the grids return when there is no such cell.
    static const Point2D Null;
    static const Point2D Zero;

    constexpr Point2D() = default;
    constexpr Point2D(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    // From one packed number: x the low 16 bits, y the high 16 bits, each as a signed 16-bit value.
    explicit constexpr Point2D(std::int32_t dw)
        : x(static_cast<std::int16_t>(LOWORD(dw))), y(static_cast<std::int16_t>(HIWORD(dw))) {}

    constexpr std::int32_t X() const { return x; }
    constexpr void SetX(std::int32_t value) { x = value; }
    constexpr std::int32_t Y() const { return y; }
    constexpr void SetY(std::int32_t value) { y = value; }

    constexpr bool IsZero() const { return x == 0 && y == 0; }

    friend constexpr bool operator==(const Point2D& a, const Point2D& b) {
        return a.x == b.x && a.y == b.y;
    }
    friend constexpr bool operator!=(const Point2D& a, const Point2D& b) { return !(a == b); }
    bool Equals(const Point2D& other) const { return *this == other; }
    // False for anything that is not a point.
    bool Equals(const std::any& other) const;

    constexpr std::int32_t GetHashCode() const { return x ^ y; }
    // "[X: 1, Y: -1]".
    std::string ToString() const;

private:
    static constexpr std::uint16_t LOWORD(std::int32_t n) {
        return static_cast<std::uint16_t>(static_cast<std::uint32_t>(n) & 0xFFFFu);
    }
    static constexpr std::uint16_t HIWORD(std::int32_t n) {
        return static_cast<std::uint16_t>(static_cast<std::uint32_t>(n) >> 16);
    }
};

inline constexpr Point2D Point2D::Null{std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::min()};
inline constexpr Point2D Point2D::Zero{0, 0};

}  // namespace Extensions::Engine

template <>
struct std::hash<Extensions::Engine::Point2D> {
    std::size_t operator()(const Extensions::Engine::Point2D& p) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
    }
};
