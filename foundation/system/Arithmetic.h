#pragma once

#include <cstdint>
#include <limits>

#include "foundation/Exceptions.h"

// 32-bit arithmetic that wraps around instead of overflowing, as the library's integer
// operations are defined.
namespace Extensions::System::Arithmetic {

inline std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t Mul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Truncating division; the one overflowing case (min / -1) wraps to min.
inline std::int32_t Div(std::int32_t a, std::int32_t b, const char* divisorName = "divisor") {
    if (b == 0)
        throw ArgumentOutOfRangeException(divisorName, "The divisor is zero.");
    if (b == -1)
        return Sub(0, a);
    return a / b;
}
inline std::int32_t Rem(std::int32_t a, std::int32_t b, const char* divisorName = "divisor") {
    if (b == 0)
        throw ArgumentOutOfRangeException(divisorName, "The divisor is zero.");
    if (b == -1)
        return 0;
    return a % b;
}
// 10 to the power n, wrapping like repeated 32-bit multiplication.
inline std::int32_t PowerOfTen(std::int32_t n) {
    std::int32_t result = 1;
    for (std::int32_t k = 0; k < n && result != 0; ++k)
        result = Mul(result, 10);
    return result;
}

}  // namespace Extensions::System::Arithmetic
