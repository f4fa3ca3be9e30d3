/*
 * Turns draws from one shared source into choices, signs, distributions and primes. Each draw
 * advances the sequence for all later callers, so results after SetSeed repeat only if the calls
 * come in the same order.
 */
#include "foundation/engine/RandomUtil.h"

#include <cmath>
#include <vector>

#include "foundation/system/MathUtil.h"

namespace Extensions::Engine {

RandomSource& RandomUtil::Source() {
    static RandomSource shared;
    return shared;
}

void RandomUtil::SetSeed(std::int32_t seed) {
    Source() = RandomSource(seed);
}

bool RandomUtil::Chance(float probability) {
    return static_cast<float>(Source().NextDouble()) < probability;
}

bool RandomUtil::NextBoolean() {
    return (Source().Next() & 1) != 0;
}

float RandomUtil::NextSign() {
    return (Source().Next() & 1) != 0 ? 1.0f : -1.0f;
}

float RandomUtil::NextGaussian(float mu, float sigma) {
    const double u1 = 1.0 - Source().NextDouble();
    const double u2 = Source().NextDouble();
    const double radius = std::sqrt(-2.0 * std::log(u1));
    // This already holds the sine of the angle. The cosine partner of the pair is not used, so
    // each call costs two draws.
    const double angle = std::sin(u2 * 6.2831854820251465);
    return mu + static_cast<float>(radius * angle) * sigma;
}

float RandomUtil::NextGaussianRanged(float min, float max) {
    // The limits lie two standard deviations from the mean, so about 5% of results fall outside
    // them; nothing is clamped.
    return NextGaussian((min + max) * 0.5f, std::fabs(max - min) * 0.25f);
}

float RandomUtil::NextTriangular(float min, float max, float mode) {
    const auto u = static_cast<float>(Source().NextDouble());
    // Inverts the cumulative distribution, with the mode's share of the range choosing the side.
    // For 0, 10 and mode 5, a draw of 0.32 is below 0.5 and gives the root of 5 * 3.2, which is 4.
    if ((mode - min) / (max - min) > u)
        return min + std::sqrt((mode - min) * ((max - min) * u));
    return max - std::sqrt((max - mode) * ((max - min) * (1.0f - u)));
}

std::int32_t RandomUtil::NextPrime(std::int32_t max) {
    return NextPrime(2, max);
}

std::int32_t RandomUtil::NextPrime(std::int32_t min, std::int32_t max) {
    std::vector<std::int32_t> candidates;
    if (min <= 2)
        candidates.push_back(2);
    // Starts at an odd number and steps by 2 in 64 bits, so that the count cannot overflow when
    // max is near the 32-bit limit.
    std::int64_t first = min <= 3 ? 3 : (min % 2 == 0 ? std::int64_t{min} + 1 : min);
    for (std::int64_t n = first; n < max; n += 2) {
        if (System::MathUtil::IsPrime(static_cast<std::int32_t>(n)))
            candidates.push_back(static_cast<std::int32_t>(n));
    }
    if (candidates.empty())
        throw ArgumentOutOfRangeException("max", "No prime lies in the range.");
    return candidates[static_cast<std::size_t>(
        Source().Next(static_cast<std::int32_t>(candidates.size())))];
}

}  // namespace Extensions::Engine
