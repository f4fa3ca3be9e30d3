#pragma once

#include <cstdint>

namespace Fight {

// A small seeded source (splitmix64): the same seed gives the same draws on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    void Seed(std::uint64_t seed) { state_ = seed; }
    std::uint64_t NextUInt64();
    // In [0, 1).
    float NextFloat();
    // In [min, max); min when the range is empty.
    int Range(int min, int max);
    bool Chance(float probability) { return NextFloat() < probability; }

private:
    std::uint64_t state_;
};

}  // namespace Fight
