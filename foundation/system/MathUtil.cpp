/*
 * General maths: divisors, interpolation, bounded waves, numeral parsing, Fibonacci numbers and
 * primes. The integer parts work in unsigned or 64-bit arithmetic and narrow at the end, while the
 * float interpolations accept a value outside 0 to 1 and extrapolate. NthPrime is the one with
 * stored data: it jumps to the nearest earlier entry of a table of primes and counts on from
 * there.
 */
#include "foundation/system/MathUtil.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "foundation/Exceptions.h"
#include "foundation/system/Arithmetic.h"
#include "foundation/system/IntegerExtensions.h"
#include "foundation/system/Unicode.h"

namespace Extensions::System {

namespace {

// How many primes lie below 2147483646, the end of the search.
constexpr std::int32_t kPrimesBelowLimit = 105097564;

// Negating as unsigned is defined for the smallest value too, which gives 2147483648.
std::uint32_t Magnitude(std::int32_t v) {
    return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
}

}  // namespace

std::int32_t MathUtil::GCD(std::int32_t a, std::int32_t b) {
    std::uint32_t x = Magnitude(a);
    std::uint32_t y = Magnitude(b);
    if (x == 0)
        return static_cast<std::int32_t>(y);
    if (y == 0)
        return static_cast<std::int32_t>(x);
    // Euclid's algorithm: 12 and 18 become 18 and 12, then 12 and 6, where the remainder 0 ends it
    // with 6. Both zero cases have returned already, so y is never 0 here.
    for (int steps = 0; steps < 1000; ++steps) {
        const std::uint32_t r = x % y;
        if (r == 0)
            return static_cast<std::int32_t>(y);
        x = y;
        y = r;
    }
    return 1;
}

std::int32_t MathUtil::LCM(std::int32_t a, std::int32_t b) {
    // Dividing before multiplying keeps the intermediate value small: 4 and 6 give 4 / 2 * 6 = 12.
    // The signs of a and b carry into the result, and two zeros make the divisor 0.
    return Arithmetic::Mul(b, Arithmetic::Div(a, GCD(a, b), "b"));
}

float MathUtil::Lerp(float start, float end, float value) {
    return (1.0f - value) * start + end * value;
}

float MathUtil::InverseLerp(float start, float end, float value) {
    return (value - start) / (end - start);
}

float MathUtil::Hermite(float start, float end, float value) {
    // The weight t eases in and out with zero slope at both ends: a value of 0.25 gives 0.15625,
    // and 0.5 gives 0.5.
    const float t = value * value * (3.0f - 2.0f * value);
    return (1.0f - t) * start + t * end;
}

float MathUtil::Remap(float sourceMin, float sourceMax, float targetMin, float targetMax,
                      float value) {
    return (targetMax - targetMin) * (value - sourceMin) / (sourceMax - sourceMin) + targetMin;
}

float MathUtil::BoundedSin(float min, float max, float value) {
    return (max - min) * 0.5f * std::sin(value) + (min + max) * 0.5f;
}

float MathUtil::BoundedCos(float min, float max, float value) {
    return (max - min) * 0.5f * std::cos(value) + (min + max) * 0.5f;
}

float MathUtil::ProbabilityOr(float a, float b) {
    a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    b = b < 0.0f ? 0.0f : (b > 1.0f ? 1.0f : b);
    // The chance that at least one of two independent events happens: 0.5 and 0.5 give 0.75.
    return a + (1.0f - a) * b;
}

std::int64_t MathUtil::ToBase10(std::string_view number, std::int32_t radix) {
    if (radix < 2 || radix > 36)
        throw ArgumentException(fmt::format("The radix must be >= 2 and <= {}", 36), "radix");
    if (number.empty())
        return 0;
    static constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string upper = Unicode::ToUpper(number);
    std::uint64_t sum = 0;
    std::uint64_t weight = 1;
    // Reads from the last digit to the first while the weight grows by the radix: "FF" in radix 16
    // is 15 + 15 * 16 = 255. A leading minus is reached last, when the sum is complete, and
    // unsigned arithmetic makes overflow wrap.
    for (std::size_t k = upper.size(); k-- > 0;) {
        const char c = upper[k];
        const std::size_t digit = kDigits.find(c);
        if (digit != std::string_view::npos) {
            sum += static_cast<std::uint64_t>(digit) * weight;
            weight *= static_cast<std::uint64_t>(radix);
        } else if (c == '-' && k == 0) {
            sum = 0 - sum;
        } else {
            throw ArgumentException("Invalid character in the arbitrary numeral system number",
                                    "number");
        }
    }
    return static_cast<std::int64_t>(sum);
}

std::int32_t MathUtil::NthFibonacci(std::int32_t n) {
    // The exponent is n + 1, so n = 5 gives 8. Adding 1.0 as a double also avoids integer overflow
    // for the largest n.
    const double value =
        (std::pow(1.618033988749895, n + 1.0) - std::pow(-0.6180339887498948, n + 1.0)) *
        0.4472135954999579;
    // Past the 32-bit range the conversion saturates at the smallest value, not undefined.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t MathUtil::NthPrime(std::int32_t n) {
    if (n < 2)
        return 2;
    if (n > kPrimesBelowLimit)
        return -1;
    std::int64_t count = 2;
    std::int64_t candidate = 3;
    // The check against kPrimesBelowLimit keeps this index at 525 or less, inside the table. For n
    // = 250000 the entry is 1, so the count starts at 200001 and 49999 primes remain to be found.
    const std::int32_t entry = (n - 1) / 200000;
    if (entry > 0) {
        candidate = primeListEvery200000[entry];
        count = std::int64_t{entry} * 200000 + 1;
    }
    for (;;) {
        if (count == n)
            return static_cast<std::int32_t>(candidate);
        do {
            candidate += 2;
            // Tested in 64 bits before the narrowing cast. Every starting candidate is odd, so
            // steps of 2 skip only even numbers.
            if (candidate >= 2147483646)
                return -1;
        } while (!IsPrime(static_cast<std::int32_t>(candidate)));
        ++count;
    }
}

bool MathUtil::IsPrime(std::int32_t i) {
    // The qualification selects the free function; a plain IsPrime here would call this method
    // again.
    return System::IsPrime(i);
}

}  // namespace Extensions::System
