/*
 * Clamping, digit, prime, numeral and wrapping operations on 32-bit integers, without shared
 * state. Operations that might overflow either go through the Arithmetic helpers or widen to 64
 * bits first. The prime searches step over odd candidates and leave the test to IsPrime, and
 * ToRomanNumeral settles zero and the sign before Roman builds the letters.
 */
#include "foundation/system/IntegerExtensions.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "foundation/Exceptions.h"
#include "foundation/system/Arithmetic.h"

namespace Extensions::System {

using namespace Arithmetic;

namespace {

// Subtracts the largest fitting numeral repeatedly, which needs the table in descending order with
// the subtractive pairs included. Larger values recurse on quotient and remainder: 4005006 gives
// "((IV))", then "(V)" and "VI". Zero gives an empty text, so a remainder of 0 adds nothing.
std::string Roman(std::int32_t value) {
    static constexpr struct {
        std::int32_t value;
        const char* text;
    } kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                     {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                     {5, "V"},    {4, "IV"},   {1, "I"}};
    if (value > 3999999)
        return fmt::format("(({0}))", Roman(value / 1000000)) + Roman(value % 1000000);
    if (value > 3999)
        return fmt::format("({0})", Roman(value / 1000)) + Roman(value % 1000);
    std::string out;
    for (const auto& numeral : kNumerals) {
        while (value >= numeral.value) {
            out += numeral.text;
            value -= numeral.value;
        }
    }
    return out;
}

}  // namespace

std::int32_t ClampTo(std::int32_t i, std::int32_t min, std::int32_t max) {
    // std::clamp requires its lower bound not to exceed its upper one, hence the swapped call for
    // reversed bounds.
    if (min < max)
        return std::clamp(i, min, max);
    return std::clamp(i, max, min);
}

std::int32_t ClampToPositive(std::int32_t i) {
    return i < 0 ? 0 : i;
}

// Both operands are converted first, so a zero divisor gives an infinity or NaN instead of an
// exception, and integers beyond 24 bits may be rounded.
float DivideAsFloat(std::int32_t i, std::int32_t divisor) {
    return static_cast<float>(i) / static_cast<float>(divisor);
}

bool EqualsRange(std::int32_t i, std::span<const std::int32_t> list) {
    return std::find(list.begin(), list.end(), i) != list.end();
}

bool InRange(std::int32_t i, std::int32_t min, std::int32_t max) {
    return min <= max ? (i >= min && i <= max) : (i >= max && i <= min);
}

std::int32_t Mod(std::int32_t i, std::int32_t m) {
    const std::int32_t r = Rem(i, m, "m");
    return r < 0 ? Add(r, m) : r;
}

std::int32_t DigitCount(std::int32_t i) {
    // In 64 bits even the smallest 32-bit value can be negated. The sign is not counted, and 0 has
    // one digit.
    auto value = static_cast<std::int64_t>(i);
    if (value < 0)
        value = -value;
    std::int32_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

std::string ToRomanNumeral(std::int32_t i) {
    if (i == 0)
        return "Z";
    // The smallest value has no positive 32-bit counterpart, so it must be caught before -i is
    // computed.
    if (i == std::numeric_limits<std::int32_t>::min())
        return "-";
    if (i < 0)
        return "-" + Roman(-i);
    return Roman(i);
}

std::string ToBase(std::int32_t i, std::int32_t radix) {
    if (radix < 2 || radix > 36)
        throw ArgumentException(fmt::format("The specified radix must be between 2 and {}", 36),
                                "radix");
    if (i == 0)
        return "0";
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    auto value = static_cast<std::int64_t>(i);
    const bool negative = value < 0;
    if (negative)
        value = -value;
    std::string out;
    while (value > 0) {
        out += kDigits[value % radix];
        value /= radix;
    }
    // Digits were produced lowest first, so the sign goes last and the reversal puts it in front:
    // -255 in radix 16 builds "FF-" and returns "-FF".
    if (negative)
        out += '-';
    std::reverse(out.begin(), out.end());
    return out;
}

bool IsEven(std::int32_t i) {
    return (i & 1) == 0;
}

bool IsOdd(std::int32_t i) {
    return (i & 1) != 0;
}

bool IsPrime(std::int32_t i) {
    if (i <= 1)
        return false;
    if (i <= 3)
        return true;
    if (i % 2 == 0 || i % 3 == 0)
        return false;
    const auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(i)));
    // With multiples of 2 and 3 gone, a divisor can only be next to a multiple of 6, so each round
    // tries k and k + 2: 5 and 7, then 11 and 13. For 49 the root is 7 and the first round finds
    // 7.
    for (std::int64_t k = 5; k <= root; k += 6) {
        if (i % k == 0 || i % (k + 2) == 0)
            return false;
    }
    return true;
}

std::int32_t NextPrime(std::int32_t i) {
    if (i < 2)
        return 2;
    // The end is exclusive and held in 64 bits, so it cannot overflow near the top of the 32-bit
    // range.
    const std::int64_t end = std::int64_t{i} + 1000;
    for (std::int64_t n = (i % 2 == 0) ? std::int64_t{i} + 1 : i; n < end; n += 2) {
        if (n > std::numeric_limits<std::int32_t>::max())
            break;
        if (IsPrime(static_cast<std::int32_t>(n)))
            return static_cast<std::int32_t>(n);
    }
    return -1;
}

std::int32_t PreviousPrime(std::int32_t i) {
    if (i <= 2)
        return -1;
    if (i == 3)
        return 2;
    if (i <= 5)
        return 3;
    const std::int64_t floor = std::max<std::int64_t>(std::int64_t{i} - 1000, 2);
    for (std::int64_t n = (i % 2 == 0) ? std::int64_t{i} - 1 : i; n > floor; n -= 2) {
        if (IsPrime(static_cast<std::int32_t>(n)))
            return static_cast<std::int32_t>(n);
    }
    return -1;
}

// Position 0 is the units digit: 1234 with from = 1 is divided to 123, whose remainder by 10 is 3.
// A negative i gives a negative digit.
std::int32_t GetDigit(std::int32_t i, std::int32_t from) {
    return Rem(Div(i, PowerOfTen(from), "from"), 10);
}

std::int32_t GetDigits(std::int32_t i, std::int32_t from, std::int32_t count) {
    return Rem(Div(i, PowerOfTen(from), "from"), PowerOfTen(count), "count");
}

std::vector<std::int32_t> GetPrimeFactors(std::int32_t i) {
    if (i <= 0)
        throw ArgumentOutOfRangeException("i", "The value must be positive.");
    std::vector<std::int32_t> factors;
    std::int64_t rest = i;
    while (rest % 2 == 0) {
        factors.push_back(2);
        rest /= 2;
    }
    // Divisors are tried in ascending order and divided out completely, so a composite d no longer
    // divides the rest. What remains above 1 is itself prime: 28 gives 2, 2 and then the rest 7.
    // An input of 1 gives an empty list.
    for (std::int64_t d = 3; d * d <= rest; d += 2) {
        while (rest % d == 0) {
            factors.push_back(static_cast<std::int32_t>(d));
            rest /= d;
        }
    }
    if (rest > 1)
        factors.push_back(static_cast<std::int32_t>(rest));
    return factors;
}

float ToFloat(std::int32_t i) {
    return static_cast<float>(i);
}

// Drops the remainder, which moves the value toward zero: with multiple 5, 7 becomes 5 and -7
// becomes -5.
std::int32_t FitToMultiple(std::int32_t i, std::int32_t multiple) {
    return Sub(i, Rem(i, multiple, "multiple"));
}

std::int32_t WrapTo(std::int32_t i, std::int32_t min, std::int32_t max) {
    const std::int32_t range = Sub(max, min);
    // The inner remainder may be negative, so range is added before the second: -1 in 0 to 5 goes
    // -1, 4, 4. A value equal to max lands on min.
    return Add(min, Rem(Add(range, Rem(Sub(i, min), range, "max")), range, "max"));
}

}  // namespace Extensions::System
