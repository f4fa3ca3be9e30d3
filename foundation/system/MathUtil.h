#pragma once

#include <cstdint>
#include <string_view>

namespace Extensions::System {

// General maths helpers.
class MathUtil {
public:
    MathUtil() = delete;

    // Greatest common divisor of the absolute values; gives up with 1 after 1000 steps.
    static std::int32_t GCD(std::int32_t a, std::int32_t b);
    static std::int32_t LCM(std::int32_t a, std::int32_t b);
    static float Lerp(float start, float end, float value);
    static float InverseLerp(float start, float end, float value);
    static float Hermite(float start, float end, float value);
    static float Remap(float sourceMin, float sourceMax, float targetMin, float targetMax,
                       float value);
    // Swings between min and max as value runs.
    static float BoundedSin(float min, float max, float value);
    static float BoundedCos(float min, float max, float value);
    static float ProbabilityOr(float a, float b);
    // Reads a number in the given radix (2 to 36), "-" first for a negative one; a bad radix or
    // character throws ArgumentException.
    static std::int64_t ToBase10(std::string_view number, std::int32_t radix);
    // The (n + 1)-th Fibonacci number by Binet's formula, exact for n from 0 to 45.
    static std::int32_t NthFibonacci(std::int32_t n);
    // The n-th prime (NthPrime(1) is 2), or -1 when it is not below 2147483646.
    static std::int32_t NthPrime(std::int32_t n);
    static bool IsPrime(std::int32_t i);

    // Entry k is the (200000 k + 1)-th prime.
    static const std::int32_t primeListEvery200000[526];
};

}  // namespace Extensions::System
