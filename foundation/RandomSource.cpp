/*
 * Produces pseudo-random integers and doubles from four 64-bit words of state. Both constructors
 * fill the state through SeedFrom, and each draw goes through NextBits, which returns 64 bits and
 * advances the state. The public draws keep the high bits and shape them to their range, redrawing
 * values that would fall outside it or bias it.
 */
#include "foundation/RandomSource.h"

#include <atomic>
#include <chrono>
#include <limits>

#include "foundation/Exceptions.h"

namespace Extensions {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

RandomSource::RandomSource() {
    static std::atomic<std::uint64_t> made{0};
    auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The counter gives each source its own number, so equal clock readings still lead to
    // different seeds.
    SeedFrom(now ^ (made.fetch_add(1) * 0xD1B54A32D192ED03ull));
}

RandomSource::RandomSource(std::int32_t seed) {
    // Going through uint32_t stops sign extension: seed -1 becomes 4294967295.
    SeedFrom(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}

void RandomSource::SeedFrom(std::uint64_t seed) {
    // SplitMix never yields four zero words, which the generator could not leave.
    for (auto& word : state_)
        word = SplitMix(seed);
}

std::uint64_t RandomSource::NextBits() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    // Saved before state_[1] changes below; reordering these steps would change the sequence of
    // every seed.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

std::int32_t RandomSource::Next() {
    for (;;) {
        auto v = static_cast<std::int32_t>(NextBits() >> 33);
        if (v != std::numeric_limits<std::int32_t>::max())
            return v;
    }
}

std::int32_t RandomSource::Next(std::int32_t maxExclusive) {
    if (maxExclusive < 0) {
        throw ArgumentOutOfRangeException("maxValue", "The bound must not be negative.");
    }
    // Returns without drawing, so the sequence does not advance.
    if (maxExclusive <= 1)
        return 0;
    // Unbiased: reject the top sliver that does not divide evenly.
    const auto bound = static_cast<std::uint64_t>(maxExclusive);
    const std::uint64_t span = std::uint64_t{1} << 32;
    // For bound 10, 2^32 % 10 is 6, so limit is 4294967290 and the six values from there up are
    // redrawn.
    const std::uint64_t limit = span - span % bound;
    for (;;) {
        std::uint64_t v = NextBits() >> 32;
        if (v < limit)
            return static_cast<std::int32_t>(v % bound);
    }
}

double RandomSource::NextDouble() {
    // The largest result is (2^53 - 1) / 2^53, still below 1.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

}  // namespace Extensions
