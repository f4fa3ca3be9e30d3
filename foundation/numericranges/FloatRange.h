#pragma once

namespace Extensions::NumericRanges {

// Two bounds as given: neither ordered nor checked.
struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}
};

}  // namespace Extensions::NumericRanges
