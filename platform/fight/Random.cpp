/*
 * Steps a 64-bit counter by a fixed amount and scrambles a copy for each draw; an empty Range
 * returns early and uses up no draw.
 */
#include "platform/fight/Random.h"

namespace Fight {

std::uint64_t Random::NextUInt64() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::NextFloat() {
    // 24 random bits: exactly representable, so the result stays below 1.
    return static_cast<float>(NextUInt64() >> 40) / static_cast<float>(1u << 24);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened to 64 bits because the span can exceed int: from -2147483648 to 2147483647 it is
    // 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(NextUInt64() % span));
}

}  // namespace Fight
