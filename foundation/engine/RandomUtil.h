#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>

#include "foundation/Exceptions.h"
#include "foundation/RandomSource.h"

namespace Extensions::Engine {

// Random operations over one shared source, seeded from the clock at first use.
class RandomUtil {
public:
    RandomUtil() = delete;

    // Replaces the shared source by one made from the seed.
    static void SetSeed(std::int32_t seed);

    // True when the next draw, in single precision, lies strictly below the probability.
    static bool Chance(float probability);

    // An element at a uniformly drawn index; an empty range is an error.
    template <std::ranges::random_access_range R>
    static std::ranges::range_value_t<R> NextInRange(const R& values) {
        const auto size = static_cast<std::int32_t>(std::ranges::size(values));
        if (size <= 0)
            throw ArgumentOutOfRangeException("array", "The array is empty.");
        return *(std::ranges::begin(values) + Source().Next(size));
    }

    static bool NextBoolean();
    static float NextSign();

    // Box-Muller; the first uniform draw comes from (0, 1] so its logarithm stays finite.
    static float NextGaussian(float mu, float sigma);
    static float NextGaussianRanged(float min, float max);
    static float NextTriangular(float min, float max, float mode);

    // A uniform pick among 2 and the odd primes below max.
    static std::int32_t NextPrime(std::int32_t max);
    // A uniform pick among 2 (when min is 2 or less) and the odd primes in [min, max); no
    // candidate is an error.
    static std::int32_t NextPrime(std::int32_t min, std::int32_t max);

    static RandomSource& Source();
};

}  // namespace Extensions::Engine
