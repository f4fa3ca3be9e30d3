/*
 * Means, population deviations and sums over spans of numbers. A deviation walks the values twice,
 * once in Mean and once in Deviation, and the integer sums share one wrapping template.
 */
#include "foundation/system/StatisticsExtensions.h"

#include <cmath>

namespace Extensions::System {

namespace {

template <typename T>
float Deviation(std::span<const T> values, float mean) {
    float sum = 0.0f;
    for (T v : values) {
        const float d = static_cast<float>(v) - mean;
        sum += d * d;
    }
    // Divides by the full count, not the count less one: 2, 4, 4, 4, 5, 5, 7, 9 has mean 5,
    // squares adding up to 32, and a result of 2.
    return std::sqrt(sum / static_cast<float>(values.size()));
}

// Wide must be the unsigned type of T's width, because signed overflow is undefined while unsigned
// wraps: 2147483647 + 1 comes back as -2147483648.
template <typename T, typename Wide>
T WrappingSum(std::span<const T> values) {
    Wide sum = 0;
    for (T v : values)
        sum += static_cast<Wide>(v);
    return static_cast<T>(sum);
}

}  // namespace

float Mean(std::span<const std::int32_t> values) {
    std::int64_t sum = 0;
    for (std::int32_t v : values)
        sum += v;
    return static_cast<float>(sum) / static_cast<float>(values.size());
}

float Mean(std::span<const float> values) {
    float sum = 0.0f;
    for (float v : values)
        sum += v;
    return sum / static_cast<float>(values.size());
}

float StandardDeviation(std::span<const std::int32_t> values) {
    return Deviation(values, Mean(values));
}

float StandardDeviation(std::span<const float> values) {
    return Deviation(values, Mean(values));
}

std::int32_t Sum(std::span<const std::int32_t> valueList) {
    return WrappingSum<std::int32_t, std::uint32_t>(valueList);
}

std::int64_t Sum(std::span<const std::int64_t> valueList) {
    return WrappingSum<std::int64_t, std::uint64_t>(valueList);
}

float Sum(std::span<const float> valueList) {
    float sum = 0.0f;
    for (float v : valueList)
        sum += v;
    return sum;
}

double Sum(std::span<const double> valueList) {
    double sum = 0.0;
    for (double v : valueList)
        sum += v;
    return sum;
}

}  // namespace Extensions::System
