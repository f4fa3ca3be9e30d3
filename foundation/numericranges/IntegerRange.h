#pragma once

#include <cstdint>

namespace Extensions::NumericRanges {

// Two bounds as given: neither ordered nor checked.
struct IntegerRange {
    std::int32_t min = 0;
    std::int32_t max = 0;

    constexpr IntegerRange() = default;
    constexpr IntegerRange(std::int32_t min_, std::int32_t max_) : min(min_), max(max_) {}
};

}  // namespace Extensions::NumericRanges
