/*
 * Checks the complex number type through its public interface: text output, polar form, roots,
 * operators, elementary functions, equality, hashing and ordering. Results that small numbers give
 * exactly are compared with EXPECT_EQ, while those that pass through trigonometry, logarithms or
 * inexact division go through ExpectNear. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "foundation/Complex.h"
#include "foundation/Exceptions.h"

namespace {

using Extensions::Complex;
using Extensions::System::CultureInfo;

// An absolute tolerance, fit for the small results used here: above 128, neighbouring floats
// already lie further apart than this.
constexpr float kTol = 1e-5f;

// Compares the parts separately, so an error in one cannot hide behind the size of the other. Both
// messages print the whole number.
void ExpectNear(const Complex& actual, const Complex& expected, float tol = kTol) {
    EXPECT_NEAR(actual.Real(), expected.Real(), tol) << actual.ToString();
    EXPECT_NEAR(actual.Imaginary(), expected.Imaginary(), tol) << actual.ToString();
}

TEST(ComplexTest, TextForms) {
    struct Case {
        Complex value;
        const char* format;
        const char* expected;
    };
    // A zero imaginary part is dropped, even as -0, and a negative one brings its own minus sign
    // as the separator. NaN has no sign to print, hence "InfinityNaNi". The letter j may stand
    // before or after G, and an empty format acts like G. 123456789 is stored as 123456792, whose
    // shortest distinguishing digits are 12345679, padded with a zero to 123456790.
    const Case cases[] = {
        {{1, 2}, "G", "1+2i"},
        {{1, -2}, "G", "1-2i"},
        {{3, 0}, "G", "3"},
        {{3, -0.0f}, "G", "3"},
        {{1, 2}, "Gj", "1+2j"},
        {{1, 2}, "jG", "1+2j"},
        {{3, 0}, "Gj", "3"},
        {{0.5f, -0.25f}, "", "0.5-0.25i"},
        {{1.5f, 2.26f}, "F1", "1.5+2.3i"},
        {{1.0f / 3.0f, 0}, "G", "0.33333334"},
        {{1.0f / 3.0f, 0}, "G3", "0.333"},
        {{1e9f, 1e-5f}, "G", "1E+09+1E-05i"},
        {{123456789.0f, 0.0001f}, "G", "123456790+0.0001i"},
        {{-0.0f, 0}, "G", "-0"},
        {{1234.5f, 0}, "E2", "1.23E+003"},
        {{std::numeric_limits<float>::infinity(), std::nanf("")}, "G", "InfinityNaNi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(Complex(1, 2).ToString(), "1+2i");
    // The culture changes the decimal mark inside both parts but not how the parts are joined.
    EXPECT_EQ(Complex(1.5f, -2.5f).ToString("G", CultureInfo::GetCultureInfo("es")), "1,5-2,5i");
    EXPECT_EQ(Complex(1.5f, -2.5f).ToString("G", CultureInfo::GetCultureInfo("en")), "1.5-2.5i");
    EXPECT_THROW(Complex(1, 2).ToString("X"), Extensions::ArgumentException);
}

// Two-digit precisions ask for more digits than the shortest form: every digit up to the exact
// value of the float, and rounding beyond it.
TEST(ComplexTest, LongPrecisions) {
    struct Case {
        Complex value;
        const char* format;
        const char* expected;
    };
    // 1/3 as a float ends after 25 digits, so G99 prints them without padding. The smallest
    // denormal, 2^-149, has 105 significant digits, so it is the row that G99 really rounds. In
    // the last row the precision applies to both parts, and a lower-case g works too.
    const Case cases[] = {
        {{0.1f, 0}, "G60", "0.100000001490116119384765625"},
        {{1.0f / 3.0f, 0}, "G99", "0.3333333432674407958984375"},
        {{std::numeric_limits<float>::max(), 0}, "G99", "340282346638528859811704183484516925440"},
        {{std::numeric_limits<float>::denorm_min(), 0}, "G99",
         "1.40129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836212158E-45"},
        {{-0.1f, 0.5f}, "g75", "-0.100000001490116119384765625+0.5i"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
}

TEST(ComplexTest, PolarFormAndSign) {
    // Dividing zero by its magnitude would give NaN; the sign of zero is defined as 1 instead.
    EXPECT_EQ(Complex(0, 0).Sign(), Complex(1, 0));
    ExpectNear(Complex(0, -2).Sign(), {0, -1});
    // The sign is the number scaled to length 1: 3+4i has magnitude 5, giving 0.6+0.8i.
    ExpectNear(Complex(3, 4).Sign(), {0.6f, 0.8f});
    EXPECT_FLOAT_EQ(Complex(3, 4).Magnitude(), 5);
    EXPECT_FLOAT_EQ(Complex(3, 4).MagnitudeSquared(), 25);
    EXPECT_FLOAT_EQ(Complex(-1, 0).Phase(), 3.1415927f);
    EXPECT_FLOAT_EQ(Complex::Abs({-3, -4}), 5);
    ExpectNear(Complex::FromPolarCoordinates(2, 3.1415927f / 2), {0, 2});
    EXPECT_FLOAT_EQ(Complex(7, 8)[0], 7);
    EXPECT_FLOAT_EQ(Complex(7, 8)[1], 8);
    // Index 0 is the real part and 1 the imaginary part; the first index past either end must
    // throw.
    EXPECT_THROW(Complex(7, 8)[2], std::out_of_range);
    EXPECT_THROW(Complex(7, 8)[-1], std::out_of_range);
}

TEST(ComplexTest, Roots) {
    const auto square = Complex(-4, 0).SquareRoots();
    // ASSERT rather than EXPECT, since the lines below index the list and would read past its end
    // if it were short.
    ASSERT_EQ(square.size(), 2u);
    ExpectNear(square[0], {0, 2});
    ExpectNear(square[1], {0, -2});
    ExpectNear(Complex(-4, 0).SquareRoot(), {0, 2});

    const auto fourth = Complex(1, 0).NthRoots(4);
    ASSERT_EQ(fourth.size(), 4u);
    // Roots run counterclockwise from the principal one, at angles of 0, 90, 180 and 270 degrees
    // for the number 1.
    const Complex expected[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; ++i)
        ExpectNear(fourth[i], expected[i]);
    // Zero roots is a valid request with an empty answer; only a negative count is an error.
    EXPECT_TRUE(Complex(1, 0).NthRoots(0).empty());
    EXPECT_THROW(Complex(1, 0).NthRoots(-1), Extensions::ArgumentOutOfRangeException);

    const auto cubic = Complex(8, 0).CubicRoots();
    ASSERT_EQ(cubic.size(), 3u);
    ExpectNear(cubic[0], {2, 0});
    // 2.0943952 is a third of a turn. The third root is named by the negative angle, so the order
    // is principal, upper half plane, lower half plane.
    ExpectNear(cubic[1], Complex::FromPolarCoordinates(2, 2.0943952f));
    ExpectNear(cubic[2], Complex::FromPolarCoordinates(2, -2.0943952f));
    EXPECT_GT(cubic[1].Imaginary(), 0);
    EXPECT_LT(cubic[2].Imaginary(), 0);
    ExpectNear(Complex(8, 0).CubicRoot(), {2, 0});
    ExpectNear(Complex(16, 0).NthRoot(4), {2, 0});
}

TEST(ComplexTest, Arithmetic) {
    const Complex a(1, 2);
    const Complex b(3, -1);
    EXPECT_EQ(a + b, Complex(4, 1));
    EXPECT_EQ(a - b, Complex(-2, 3));
    // (1+2i)(3-i) = 3+2 + (-1+6)i = 5+5i.
    EXPECT_EQ(a * b, Complex(5, 5));
    // Multiplying by the conjugate of b gives (1+7i)/10, and neither tenth is exact in binary.
    ExpectNear(a / b, {0.1f, 0.7f});
    EXPECT_EQ(2.0f + a, Complex(3, 2));
    EXPECT_EQ(a - 1.0f, Complex(0, 2));
    EXPECT_EQ(-a, Complex(-1, -2));
    EXPECT_EQ(a * 2.0f, Complex(2, 4));
    EXPECT_EQ(a / 2.0f, Complex(0.5f, 1));
    ExpectNear(1.0f / Complex(0, 2), {0, -0.5f});
    ExpectNear(a.Reciprocal(), {0.2f, -0.4f});
    EXPECT_EQ(a.Square(), Complex(-3, 4));
    EXPECT_EQ(a.Conjugate(), Complex(1, -2));
    EXPECT_EQ(a.Negation(), Complex(-1, -2));

    // f − c negates the imaginary part, so a zero imaginary part comes out as −0.
    const Complex f = 5.0f - Complex(2, 0);
    EXPECT_EQ(f.Real(), 3);
    // The sign bit has to be read directly, because -0 == 0 holds and an ordinary comparison would
    // pass for both.
    EXPECT_TRUE(std::signbit(f.Imaginary()));

    // Division by zero is not checked.
    const Complex q = Complex(1, 0) / Complex(0, 0);
    EXPECT_FALSE(std::isfinite(q.Real()));
    EXPECT_TRUE(std::isnan(q.Imaginary()));

    // Conversions from the built-in numbers.
    const Complex fromInt = 7;
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it lies halfway between
    // two floats and goes to the even one.
    const Complex fromLong = static_cast<std::int64_t>(16777217);
    EXPECT_EQ(fromInt, Complex(7, 0));
    EXPECT_EQ(fromLong.Real(), 16777216.0f);  // rounded to the nearest float
    EXPECT_EQ(Complex(0.1), Complex(0.1f, 0));
}

TEST(ComplexTest, Functions) {
    const Complex z(0.5f, 0.25f);
    ExpectNear(Complex::Log(Complex(-1, 0)), {0, 3.1415927f});
    ExpectNear(Complex::Log10(Complex(100, 0)), {2, 0});
    ExpectNear(Complex::Log(Complex(8, 0), 2.0f), {3, 0});
    ExpectNear(Complex(8, 0).Logarithm(Complex(2, 0)), {3, 0});
    ExpectNear(Complex::Pow(Complex(0, 1), 2.0f), {-1, 0});
    // i^i = exp(i * log i) = exp(i * i * pi/2) = exp(-pi/2), a real number.
    ExpectNear(Complex::Pow(Complex(0, 1), Complex(0, 1)), {std::exp(-1.5707964f), 0});
    // The identities for sine and cosine, and for their hyperbolic forms, hold for complex
    // arguments too, so they check the functions without a table of values.
    ExpectNear(Complex::Sin(z) * Complex::Sin(z) + Complex::Cos(z) * Complex::Cos(z), {1, 0});
    ExpectNear(Complex::Cosh(z) * Complex::Cosh(z) - Complex::Sinh(z) * Complex::Sinh(z), {1, 0});
    ExpectNear(Complex::Tan(z), Complex::Sin(z) / Complex::Cos(z));
    ExpectNear(Complex::Tanh(z), Complex::Sinh(z) / Complex::Cosh(z));
    // Two float functions in a row add up their rounding, so the round trips get ten times the
    // usual tolerance.
    ExpectNear(Complex::Sin(Complex::Asin(z)), z, 1e-4f);
    ExpectNear(Complex::Cos(Complex::Acos(z)), z, 1e-4f);
    ExpectNear(Complex::Tan(Complex::Atan(z)), z, 1e-4f);
    ExpectNear(Complex::Sin(Complex(0, 1)), {0, std::sinh(1.0f)});
}

TEST(ComplexTest, EqualityHashAndOrder) {
    EXPECT_TRUE(Complex(1, 2) == Complex(1, 2));
    EXPECT_TRUE(Complex(1, 2) != Complex(2, 1));
    const Complex withNaN(std::nanf(""), 0);
    EXPECT_FALSE(withNaN == withNaN);
    // Equals follows operator== here: a number with a NaN part is not even equal to itself.
    EXPECT_FALSE(withNaN.Equals(withNaN));
    EXPECT_TRUE(Complex(1, 2).Equals(std::any(Complex(1, 2))));
    EXPECT_FALSE(Complex(1, 2).Equals(std::any(1)));
    EXPECT_FALSE(Complex(1, 2).Equals(std::any()));

    EXPECT_EQ(Complex(0.0f, -0.0f).GetHashCode(), 0);
    // Numbers that compare equal must hash alike, or unordered containers would lose them. The
    // bits of 0 and -0 differ, so the hash has to treat both zeros as one.
    EXPECT_EQ(Complex(-0.0f, 0.0f).GetHashCode(), Complex(0, 0).GetHashCode());
    EXPECT_EQ(Complex(1, 0).GetHashCode(), 0x3F800000);
    EXPECT_EQ(Complex(1, 1).GetHashCode(), 0);  // equal parts cancel
    const std::unordered_set<Complex> set{{1, 2}, {1, 2}, {2, 1}};
    EXPECT_EQ(set.size(), 2u);

    // CompareTo orders by magnitude alone: 3+4i and 5 tie at 5 although == tells them apart. A
    // sorted set built on it would merge the two.
    EXPECT_EQ(Complex(3, 4).CompareTo(Complex(5, 0)), 0);
    EXPECT_EQ(Complex(1, 0).CompareTo(Complex(0, 2)), -1);
    EXPECT_EQ(Complex(0, -3).CompareTo(Complex(2, 0)), 1);
    // NaN sorts below every number and ties with itself, which keeps the order consistent for
    // sorting even though == says otherwise.
    EXPECT_EQ(withNaN.CompareTo(Complex(0, 0)), -1);
    EXPECT_EQ(Complex(0, 0).CompareTo(withNaN), 1);
    EXPECT_EQ(withNaN.CompareTo(withNaN), 0);

    EXPECT_EQ(Complex::OnePlusI, Complex(1, 1));
    EXPECT_EQ(Complex::OneMinusI, Complex(1, -1));
    // Negating One gives an imaginary part of -0 while the product gives 0; the comparison holds
    // because the two zeros are equal.
    EXPECT_EQ(Complex::I * Complex::I, -Complex::One);
    EXPECT_EQ(Complex::NegativeI, Complex(0, -1));
    EXPECT_EQ(Complex::Zero, Complex());
}

}  // namespace
