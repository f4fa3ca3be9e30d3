/*
 * Builds half-open sequences by repeated addition. The step is checked before the loop, so a bad
 * one throws even when the range would be empty, and a start at or past the end gives an empty
 * vector.
 */
#include "foundation/system/collections/ListGenerator.h"

#include "foundation/Exceptions.h"

namespace Extensions::System::Colections {

namespace {
constexpr const char* kStepNotPositive = "The step must be positive.";
}

std::vector<std::int32_t> ListGenerator::IntegerRange(std::int32_t start, std::int32_t end,
                                                      std::int32_t step) {
    if (step <= 0)
        throw ArgumentOutOfRangeException("step", kStepNotPositive);
    std::vector<std::int32_t> out;
    // Counted wide so that a range ending near the top of int does not wrap round.
    for (std::int64_t value = start; value < end; value += step)
        out.push_back(static_cast<std::int32_t>(value));
    return out;
}

std::vector<float> ListGenerator::FloatRange(float start, float end, float step) {
    // Negated so that a NaN step, which fails every ordered comparison, is refused as well.
    if (!(step > 0))
        throw ArgumentOutOfRangeException("step", kStepNotPositive);
    std::vector<float> out;
    for (float value = start; value < end;) {
        out.push_back(value);
        const float next = value + step;
        // At 16777216 neighbouring floats are 2 apart, so adding 1 rounds back to 16777216 and the
        // loop would never finish.
        if (next == value)
            throw ArgumentException(
                "The step is too small to move the value on in single precision.", "step");
        value = next;
    }
    return out;
}

}  // namespace Extensions::System::Colections
