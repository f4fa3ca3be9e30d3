/*
 * Checks the integer, float and general maths helpers against tables of known results. The weight
 * lies on the edges: bounds given in reverse, negative operands, ties in rounding, and the int32
 * extremes, where simple negation or multiplication would overflow. The functions hold no state
 * the tests depend on, so each test stands alone. Floats are compared exactly where the result is
 * representable and with a small tolerance where rounding may differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/system/FloatExtensions.h"
#include "foundation/system/IntegerExtensions.h"
#include "foundation/system/MathUtil.h"

namespace {

using namespace Extensions::System;
// The magnitude of kMin is one more than kMax, so negating it in 32 bits overflows. It appears in
// many tables below for that reason.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(IntegerExtensionsTest, ClampAndRangeTakeBoundsInEitherOrder) {
    struct Case {
        std::int32_t i, a, b, clamped;
        bool inRange;
    };
    // Both bounds belong to the range, and the larger may come first: with 10 and 0, the value 15
    // clamps to 10.
    const Case cases[] = {
        {15, 10, 0, 10, false}, {-3, 10, 0, 0, false}, {5, 10, 0, 5, true},
        {15, 0, 10, 10, false}, {-3, 0, 10, 0, false}, {0, 0, 10, 0, true},
        {10, 0, 10, 10, true},  {7, 7, 7, 7, true},    {kMin, kMax, kMin, kMin, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampTo(c.i, c.a, c.b), c.clamped) << c.i << " " << c.a << " " << c.b;
        EXPECT_EQ(InRange(c.i, c.a, c.b), c.inRange) << c.i << " " << c.a << " " << c.b;
    }
    EXPECT_EQ(ClampToPositive(-4), 0);
    EXPECT_EQ(ClampToPositive(4), 4);
}

TEST(IntegerExtensionsTest, ModAndWrapStayNonNegative) {
    struct Case {
        std::int32_t i, m, expected;
    };
    // The remainder operator gives -1 for -1 and 5, so a negative result needs the modulus added,
    // making 4. The pair kMin and -1 needs care because its quotient doesn't fit in 32 bits, which
    // makes even the remainder undefined in C++.
    const Case cases[] = {{-1, 5, 4}, {7, 5, 2}, {-5, 5, 0}, {0, 5, 0}, {kMin, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Mod(c.i, c.m), c.expected) << c.i << " mod " << c.m;
    EXPECT_THROW(Mod(3, 0), Extensions::ArgumentOutOfRangeException);
    // The upper bound is excluded, so the span is 10 and 12 becomes 2. For 3 in the range 5 to 8,
    // the offset -2 wraps in a span of 3 to 1, giving 5 + 1 = 6.
    EXPECT_EQ(WrapTo(12, 0, 10), 2);
    EXPECT_EQ(WrapTo(-1, 0, 10), 9);
    EXPECT_EQ(WrapTo(3, 5, 8), 6);
    EXPECT_EQ(FitToMultiple(17, 5), 15);
    // Rounds towards zero: -15 and not -20.
    EXPECT_EQ(FitToMultiple(-17, 5), -15);
}

TEST(IntegerExtensionsTest, EqualsRangeAndDivision) {
    const std::vector<std::int32_t> list{1, 4, 9};
    EXPECT_TRUE(EqualsRange(4, list));
    EXPECT_FALSE(EqualsRange(5, list));
    EXPECT_FALSE(EqualsRange(5, std::vector<std::int32_t>{}));
    EXPECT_EQ(DivideAsFloat(1, 4), 0.25f);
    // The division is done in floating point, so a zero divisor gives infinity where integer
    // division would be undefined.
    EXPECT_TRUE(std::isinf(DivideAsFloat(1, 0)));
}

TEST(IntegerExtensionsTest, RomanNumerals) {
    struct Case {
        std::int32_t i;
        std::string text;
    };
    // Parentheses multiply by 1000 and can be nested. Up to 3999 plain letters are enough; from
    // 4000 on, the thousands are split off and written inside parentheses by the same rule. For
    // kMax that makes 2147, 483 and 647, from the innermost group outwards. Zero has its own
    // letter.
    const Case cases[] = {
        {0, "Z"},
        {1994, "MCMXCIV"},
        {3999, "MMMCMXCIX"},
        {4000, "(IV)"},
        {4001, "(IV)I"},
        {-14, "-XIV"},
        {kMin, "-"},
        {1000000, "(M)"},
        {4000000, "((IV))"},
        {4004001, "((IV))(IV)I"},
        {kMax, "((MMCXLVII))(CDLXXXIII)DCXLVII"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToRomanNumeral(c.i), c.text) << c.i;
}

TEST(IntegerExtensionsTest, BasesAndDigits) {
    EXPECT_EQ(ToBase(255, 16), "FF");
    EXPECT_EQ(ToBase(-5, 2), "-101");
    EXPECT_EQ(ToBase(0, 7), "0");
    // The magnitude is 2^31, hex 80000000, which no positive int32 can hold, so the digits can't
    // come from simply negating the number.
    EXPECT_EQ(ToBase(kMin, 16), "-80000000");
    try {
        ToBase(1, 37);
        FAIL();
    } catch (const Extensions::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "The specified radix must be between 2 and 36");
    }
    // Digits may be lower case here although ToBase writes upper case. A minus sign counts at the
    // front and is an error anywhere else.
    EXPECT_EQ(MathUtil::ToBase10("ff", 16), 255);
    EXPECT_EQ(MathUtil::ToBase10("-101", 2), -5);
    EXPECT_EQ(MathUtil::ToBase10("", 10), 0);
    EXPECT_THROW(MathUtil::ToBase10("1-1", 10), Extensions::ArgumentException);
    EXPECT_THROW(MathUtil::ToBase10("1", 1), Extensions::ArgumentException);

    EXPECT_EQ(DigitCount(0), 1);
    EXPECT_EQ(DigitCount(-12345), 5);
    EXPECT_EQ(DigitCount(kMin), 10);
    // Positions count from the right, starting at 0: in 1234 position 2 holds 2, and in 123456
    // positions 1 to 3 hold 5, 4 and 3, read together as 345. An int32 has at most ten digits, so
    // position 40 is refused.
    EXPECT_EQ(GetDigit(1234, 2), 2);
    EXPECT_EQ(GetDigits(123456, 1, 3), 345);
    EXPECT_THROW(GetDigit(5, 40), Extensions::ArgumentOutOfRangeException);
    EXPECT_TRUE(IsEven(-4));
    // In C++ -3 % 2 is -1, so a test for a remainder of 1 would miss negative odd numbers.
    EXPECT_TRUE(IsOdd(-3));
}

TEST(IntegerExtensionsTest, Primes) {
    for (int p : {2, 3, 5, 7, 11, 13, 25 + 4, 2147483647})
        EXPECT_TRUE(IsPrime(p)) << p;
    // 9, 25, 49 and 121 are squares of primes, found only if the trial division includes the
    // square root itself. For numbers near kMax the square of a divisor can overflow: 46341
    // squared no longer fits in 32 bits.
    for (int n : {kMin, -7, 0, 1, 4, 9, 25, 49, 121, 2147483646})
        EXPECT_FALSE(IsPrime(n)) << n;
    EXPECT_EQ(NextPrime(1), 2);
    EXPECT_EQ(NextPrime(14), 17);
    // NextPrime may return its own argument, while PreviousPrime looks strictly below it. That is
    // why 3 leads to 2, and why 2 gives -1, there being no smaller prime. kMax is prime, so
    // NextPrime needs no step beyond it.
    EXPECT_EQ(NextPrime(13), 13);
    EXPECT_EQ(NextPrime(kMax), kMax);
    EXPECT_EQ(PreviousPrime(2), -1);
    EXPECT_EQ(PreviousPrime(3), 2);
    EXPECT_EQ(PreviousPrime(5), 3);
    EXPECT_EQ(PreviousPrime(16), 13);
    // Factors come in rising order, repeated as often as they divide: 12 = 2 * 2 * 3. The number 1
    // has none, and 0 is refused because every number divides it.
    EXPECT_EQ(GetPrimeFactors(12), (std::vector<std::int32_t>{2, 2, 3}));
    EXPECT_EQ(GetPrimeFactors(9), (std::vector<std::int32_t>{3, 3}));
    EXPECT_TRUE(GetPrimeFactors(1).empty());
    EXPECT_EQ(GetPrimeFactors(kMax), (std::vector<std::int32_t>{kMax}));
    EXPECT_THROW(GetPrimeFactors(0), Extensions::ArgumentOutOfRangeException);
}

TEST(MathUtilTest, NthPrimeUsesItsTableAndStopsAtItsEnd) {
    // Entry k is the prime numbered k * 200000 + 1, so entry 0 is the first prime. In the cases
    // below, 200001 falls right on an entry and 200002 is one prime further on.
    EXPECT_EQ(MathUtil::primeListEvery200000[0], 2);
    EXPECT_EQ(MathUtil::primeListEvery200000[3], 8960467);
    EXPECT_EQ(MathUtil::primeListEvery200000[525], 2145390539);
    struct Case {
        std::int32_t n, prime;
    };
    const Case cases[] = {{kMin, 2},
                          {1, 2},
                          {2, 3},
                          {3, 5},
                          {200001, 2750161},
                          {200002, 2750171},
                          {1000001, 15485867},
                          {105097565, -1},
                          {105200001, -1},
                          {kMax, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(MathUtil::NthPrime(c.n), c.prime) << c.n;
}

TEST(MathUtilTest, FibonacciGcdAndInterpolation) {
    EXPECT_EQ(MathUtil::NthFibonacci(0), 1);
    EXPECT_EQ(MathUtil::NthFibonacci(1), 1);
    EXPECT_EQ(MathUtil::NthFibonacci(10), 89);
    // The sequence starts with 1, 1 at positions 0 and 1. Position 45 is the last whose value fits
    // in an int32; the next would be 2971215073.
    EXPECT_EQ(MathUtil::NthFibonacci(45), 1836311903);
    EXPECT_EQ(MathUtil::NthFibonacci(100), kMin);
    EXPECT_EQ(MathUtil::GCD(12, -18), 6);
    // With one operand zero the result is the magnitude of the other, and the sign is dropped. For
    // LCM(0, 0) the divisor would itself be 0, so it throws.
    EXPECT_EQ(MathUtil::GCD(0, -7), 7);
    EXPECT_EQ(MathUtil::GCD(7, 0), 7);
    EXPECT_EQ(MathUtil::LCM(4, 6), 12);
    EXPECT_THROW(MathUtil::LCM(0, 0), Extensions::ArgumentOutOfRangeException);
    // A factor above 1 is not clamped: 2 + (4 - 2) * 1.5 = 5.
    EXPECT_EQ(MathUtil::Lerp(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(MathUtil::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(MathUtil::Hermite(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(MathUtil::Remap(0.0f, 10.0f, 0.0f, 100.0f, 2.5f), 25.0f);
    // The formula a + b - a * b would give 1.5 for these inputs, so the cap at 1 is what is
    // tested.
    EXPECT_EQ(MathUtil::ProbabilityOr(0.5f, 2.0f), 1.0f);
}

TEST(MathUtilTest, BoundedSinSwingsBetweenItsBounds) {
    // The midpoint is 1.0 and the swing 0.2. An angle of 0 gives the midpoint for the sine and the
    // top for the cosine; plus and minus half pi give the two bounds.
    EXPECT_FLOAT_EQ(MathUtil::BoundedSin(0.8f, 1.2f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathUtil::BoundedSin(0.8f, 1.2f, 1.5707964f), 1.2f);
    EXPECT_FLOAT_EQ(MathUtil::BoundedSin(0.8f, 1.2f, -1.5707964f), 0.8f);
    EXPECT_FLOAT_EQ(MathUtil::BoundedCos(0.8f, 1.2f, 0.0f), 1.2f);
}

TEST(FloatExtensionsTest, ClampBoundaries) {
    struct Case {
        float f, a, b, expected;
    };
    // Negative zero compares equal to zero, so that row passes whichever sign comes back.
    const Case cases[] = {{15.0f, 10.0f, 0.0f, 10.0f}, {-3.0f, 10.0f, 0.0f, 0.0f},
                          {0.5f, 0.0f, 1.0f, 0.5f},    {1.0f, 0.0f, 1.0f, 1.0f},
                          {-0.0f, 0.0f, 1.0f, 0.0f},   {2.0f, 1.0f, 1.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampTo(c.f, c.a, c.b), c.expected) << c.f;
    EXPECT_EQ(ClampToUnit(-0.2f), 0.0f);
    EXPECT_EQ(ClampToUnit(1.7f), 1.0f);
    EXPECT_EQ(ClampToUnit(0.4f), 0.4f);
    EXPECT_EQ(ClampToPositive(-1.0f), 0.0f);
    EXPECT_TRUE(InRange(5.0f, 10.0f, 0.0f));
    EXPECT_FALSE(IsDefinite(std::numeric_limits<float>::infinity()));
    // NaN is neither above nor below zero, so it must come out as 0.
    EXPECT_EQ(Sign(std::nanf("")), 0.0f);
    EXPECT_TRUE(ToBool(0.5f));
    EXPECT_FALSE(ToBool(0.49f));
}

TEST(FloatExtensionsTest, RoundToNearest) {
    struct Case {
        float f, multiple, expected;
    };
    // Ties go away from zero: 7.5 / 5 is 1.5 and rounds to 2, giving 10, and -7.5 gives -10. The
    // 2.5 row rules out rounding to even, which would give 2. With 0.25, 1.3 is 5.2 steps and
    // becomes 1.25, while 1.375 is exactly 5.5 steps and becomes 1.5.
    const Case cases[] = {
        {7.5f, 5.0f, 10.0f},
        {7.4f, 5.0f, 5.0f},
        {-7.5f, 5.0f, -10.0f},
        {2.5f, 1.0f, 3.0f},
        {-2.5f, 1.0f, -3.0f},
        {1.3f, 0.25f, 1.25f},
        {1.375f, 0.25f, 1.5f},
        {1.4f, 0.25f, 1.5f},
        {-1.3f, 0.5f, -1.5f},
        {3.0f, 0.1f, 3.0f},
        // Steps below the float spacing at f would never move: f comes back unchanged.
        {1000000.5f, 1e-9f, 1000000.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RoundToNearest(c.f, c.multiple), c.expected) << c.f << " by " << c.multiple;
    EXPECT_THROW(RoundToNearest(1.0f, 0.0f), Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(RoundToNearest(1.0f, -0.5f), Extensions::ArgumentOutOfRangeException);
}

TEST(FloatExtensionsTest, PrecisionRemapAndWrap) {
    // Precision means significant digits, not decimals: two digits of 123.456 leave 120, and the
    // leading zeros of 0.012345 don't count. Zero needs its own path because it has no leading
    // digit and its logarithm is not finite.
    EXPECT_FLOAT_EQ(ToPrecision(123.456f, 2), 120.0f);
    EXPECT_FLOAT_EQ(ToPrecision(0.012345f, 3), 0.0123f);
    EXPECT_EQ(ToPrecision(0.0f, 3), 0.0f);
    EXPECT_FLOAT_EQ(RemapTo(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(RemapToUnit(5.0f, 0.0f, 10.0f), 0.5f);
    EXPECT_FLOAT_EQ(WrapTo(370.0f, 0.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(WrapTo(-10.0f, 0.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(WrapToUnit(-0.25f), 0.75f);
}

}  // namespace
