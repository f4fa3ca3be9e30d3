#pragma once

#include <cstdint>

namespace Extensions::NumericDataStructures {

// A current value with its bounds; min starts at 0. Nothing is checked or clamped.
class CurrentMaxInteger {
public:
    std::int32_t current = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;

    CurrentMaxInteger(std::int32_t current_, std::int32_t max_)
        : current(current_), min(0), max(max_) {}
};

}  // namespace Extensions::NumericDataStructures
