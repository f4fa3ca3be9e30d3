#pragma once

#include <cstdint>
#include <span>

// Statistics of a sequence of numbers. An empty sequence has a NaN mean and standard deviation
// (0 / 0) and a sum of 0.
namespace Extensions::System {

// The sum of ints is taken in 64 bits, so a long sequence of large values does not wrap.
float Mean(std::span<const std::int32_t> values);
float Mean(std::span<const float> values);
// Population standard deviation, in single precision: the mean first, then the root of the mean
// squared difference from it.
float StandardDeviation(std::span<const std::int32_t> values);
float StandardDeviation(std::span<const float> values);
// In the element's own arithmetic: integer sums wrap.
std::int32_t Sum(std::span<const std::int32_t> valueList);
std::int64_t Sum(std::span<const std::int64_t> valueList);
float Sum(std::span<const float> valueList);
double Sum(std::span<const double> valueList);

}  // namespace Extensions::System
