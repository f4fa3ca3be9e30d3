#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Operations on 32-bit integers, the value first. Arithmetic wraps around on overflow; division
// and remainder truncate toward zero, and a zero divisor throws ArgumentOutOfRangeException.
namespace Extensions::System {

// Clamps into the range of the two bounds, given in either order.
std::int32_t ClampTo(std::int32_t i, std::int32_t min, std::int32_t max);
std::int32_t ClampToPositive(std::int32_t i);
float DivideAsFloat(std::int32_t i, std::int32_t divisor);
bool EqualsRange(std::int32_t i, std::span<const std::int32_t> list);
// Inclusive, bounds in either order.
bool InRange(std::int32_t i, std::int32_t min, std::int32_t max);
// The remainder made non-negative for a positive m: Mod(-1, 5) is 4.
std::int32_t Mod(std::int32_t i, std::int32_t m);

std::int32_t DigitCount(std::int32_t i);
// 1994 gives "MCMXCIV"; thousands from 4000 go inside "(...)", millions inside "((...))".
std::string ToRomanNumeral(std::int32_t i);
// Digits 0-9 then A-Z; a radix outside 2 to 36 throws ArgumentException.
std::string ToBase(std::int32_t i, std::int32_t radix);
bool IsEven(std::int32_t i);
bool IsOdd(std::int32_t i);
bool IsPrime(std::int32_t i);
// The first prime from i within the next 1000 numbers, or -1.
std::int32_t NextPrime(std::int32_t i);
// The first prime from i downwards within the previous 1000 numbers, or -1.
std::int32_t PreviousPrime(std::int32_t i);
std::int32_t GetDigit(std::int32_t i, std::int32_t from);
std::int32_t GetDigits(std::int32_t i, std::int32_t from, std::int32_t count);
// Ascending, with repetition: 12 gives 2, 2, 3.
std::vector<std::int32_t> GetPrimeFactors(std::int32_t i);
float ToFloat(std::int32_t i);
std::int32_t FitToMultiple(std::int32_t i, std::int32_t multiple);
// Into [min, max) for min < max.
std::int32_t WrapTo(std::int32_t i, std::int32_t min, std::int32_t max);

}  // namespace Extensions::System
