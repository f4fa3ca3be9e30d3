#pragma once

#include <cstdint>

namespace Extensions {

// A small, fast pseudo-random generator (xoshiro256**). The same seed gives the same sequence on
// every machine, so callers that seed it get repeatable draws.
class RandomSource {
public:
    // Seeded from the clock; two sources made in the same instant still differ.
    RandomSource();
    explicit RandomSource(std::int32_t seed);

    // A non-negative integer in [0, 2147483647).
    std::int32_t Next();
    // An integer in [0, maxExclusive); 0 when maxExclusive is 0. A negative bound is an error.
    std::int32_t Next(std::int32_t maxExclusive);
    // A double in [0, 1), with 53 random bits.
    double NextDouble();

private:
    void SeedFrom(std::uint64_t seed);
    std::uint64_t NextBits();

    std::uint64_t state_[4]{};
};

}  // namespace Extensions
