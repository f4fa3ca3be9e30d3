#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/system/CultureInfo.h"

namespace Extensions {

// A complex number of two floats. The standard maths functions (atan2, cos, sin, cosh, sinh, exp,
// log, pow) are evaluated in double on the float inputs and rounded to float; square roots and
// every other operation stay in float. Nothing guards against overflow, division by zero or NaN:
// the IEEE results come through.
class Complex {
public:
    static const Complex Zero;
    static const Complex One;
    static const Complex OnePlusI;
    static const Complex OneMinusI;
    static const Complex I;
    static const Complex NegativeI;

    constexpr Complex() = default;
    constexpr Complex(float real, float imaginary) : real_(real), imaginary_(imaginary) {}
    // Implicit from float and from the integers (64-bit ones rounded to the nearest float).
    constexpr Complex(float real) : real_(real) {}  // NOLINT(google-explicit-constructor)
    template <std::integral Int>
    requires(!std::same_as<Int, bool>) constexpr Complex(
        Int real)  // NOLINT(google-explicit-constructor)
        : real_(static_cast<float>(real)) {}
    // Explicit from double: rounded to float.
    explicit constexpr Complex(double real) : real_(static_cast<float>(real)) {}

    constexpr float Real() const { return real_; }
    constexpr float Imaginary() const { return imaginary_; }
    // √(re² + im²) as it stands, with no rescaling against overflow.
    float Magnitude() const;
    float MagnitudeSquared() const { return real_ * real_ + imaginary_ * imaginary_; }
    // In −π..π.
    float Phase() const;
    // On the unit circle at the same phase; (1, 0) for zero.
    Complex Sign() const;
    // 0 the real part, 1 the imaginary part; any other index throws std::out_of_range.
    float operator[](int index) const;

    Complex Conjugate() const { return {real_, -imaginary_}; }
    Complex Negation() const { return {-real_, -imaginary_}; }
    Complex Reciprocal() const;
    Complex Square() const;
    Complex SquareRoot() const { return Sqrt(*this); }
    // The principal root and its negation.
    std::vector<Complex> SquareRoots() const;
    Complex CubicRoot() const { return NthRoot(*this, 3.0f); }
    // At the principal phase, then +120° and −120°.
    std::vector<Complex> CubicRoots() const;
    Complex NthRoot(std::int32_t rootOrder) const;
    // rootOrder roots at increasing phases from the principal one; none for order 0. A negative
    // order throws ArgumentOutOfRangeException.
    std::vector<Complex> NthRoots(std::int32_t rootOrder) const;
    Complex NaturalLogarithm() const { return Log(*this); }
    Complex Logarithm(float baseValue) const { return Log(*this, baseValue); }
    Complex Logarithm(const Complex& baseValue) const { return Log(*this, baseValue); }

    // (cos(phase) × magnitude, sin(phase) × magnitude).
    static Complex FromPolarCoordinates(float magnitude, float phase);
    static float Abs(const Complex& c) { return c.Magnitude(); }
    // The root with phase in −π/2..π/2.
    static Complex Sqrt(const Complex& c);
    static Complex NthRoot(const Complex& c, float f);
    static Complex Log(const Complex& c);
    static Complex Log(const Complex& c, float f);
    static Complex Log(const Complex& c1, const Complex& c2);
    static Complex Log10(const Complex& c);
    static Complex Pow(const Complex& c, float f);
    static Complex Pow(const Complex& c1, const Complex& c2);
    static Complex Cos(const Complex& c);
    static Complex Sin(const Complex& c);
    static Complex Tan(const Complex& c);
    static Complex Cosh(const Complex& c);
    static Complex Sinh(const Complex& c);
    static Complex Tanh(const Complex& c);
    static Complex Acos(const Complex& c);
    static Complex Asin(const Complex& c);
    static Complex Atan(const Complex& c);

    friend Complex operator+(const Complex& a, const Complex& b) {
        return {a.real_ + b.real_, a.imaginary_ + b.imaginary_};
    }
    friend Complex operator-(const Complex& a, const Complex& b) {
        return {a.real_ - b.real_, a.imaginary_ - b.imaginary_};
    }
    friend Complex operator+(float f, const Complex& c) { return {c.real_ + f, c.imaginary_}; }
    friend Complex operator+(const Complex& c, float f) { return {c.real_ + f, c.imaginary_}; }
    friend Complex operator-(float f, const Complex& c) { return {f - c.real_, -c.imaginary_}; }
    friend Complex operator-(const Complex& c, float f) { return {c.real_ - f, c.imaginary_}; }
    friend Complex operator-(const Complex& c) { return {-c.real_, -c.imaginary_}; }
    friend Complex operator*(const Complex& a, const Complex& b) {
        return {a.real_ * b.real_ - a.imaginary_ * b.imaginary_,
                a.real_ * b.imaginary_ + a.imaginary_ * b.real_};
    }
    friend Complex operator*(float f, const Complex& c) { return {c.real_ * f, c.imaginary_ * f}; }
    friend Complex operator*(const Complex& c, float f) { return {c.real_ * f, c.imaginary_ * f}; }
    // a × (re(b) / m², −im(b) / m²), with m² of b.
    friend Complex operator/(const Complex& a, const Complex& b);
    friend Complex operator/(float f, const Complex& c);
    friend Complex operator/(const Complex& c, float f) { return {c.real_ / f, c.imaginary_ / f}; }

    // Exact comparison of both parts: a NaN part is never equal, not even to itself.
    friend bool operator==(const Complex& a, const Complex& b) {
        return a.real_ == b.real_ && a.imaginary_ == b.imaginary_;
    }
    friend bool operator!=(const Complex& a, const Complex& b) { return !(a == b); }
    bool Equals(const Complex& other) const { return *this == other; }
    // False for anything that is not a complex number.
    bool Equals(const std::any& other) const;

    // The bit patterns of both parts XOR-ed; either zero counts as 0.
    std::int32_t GetHashCode() const;
    // -1, 0 or 1 by magnitude; a NaN magnitude is below every number and equal to another NaN.
    std::int32_t CompareTo(const Complex& other) const;

    // "1+2i", "1-2i", "3": the general format of the invariant culture.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    // The parts in the numeric format: "G" or "G<digits>" (shortest round-trip digits, or that
    // many significant ones), "F<decimals>", "E<decimals>", "R"; an empty format is "G". A "j"
    // anywhere in the format writes the imaginary unit as j instead of i. A real number is its
    // real part alone. Any other format throws ArgumentException (parameter "format").
    std::string ToString(std::string_view format, const System::CultureInfo& formatProvider) const;

private:
    float real_ = 0;
    float imaginary_ = 0;
};

inline constexpr Complex Complex::Zero{0.0f, 0.0f};
inline constexpr Complex Complex::One{1.0f, 0.0f};
inline constexpr Complex Complex::OnePlusI{1.0f, 1.0f};
inline constexpr Complex Complex::OneMinusI{1.0f, -1.0f};
inline constexpr Complex Complex::I{0.0f, 1.0f};
inline constexpr Complex Complex::NegativeI{0.0f, -1.0f};

}  // namespace Extensions

template <>
struct std::hash<Extensions::Complex> {
    std::size_t operator()(const Extensions::Complex& c) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(c.GetHashCode()));
    }
};
