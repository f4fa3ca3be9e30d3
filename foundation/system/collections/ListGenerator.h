#pragma once

#include <cstdint>
#include <vector>

namespace Extensions::System::Colections {

class ListGenerator {
public:
    // `count` copies of `item`; none for a count of 0 or less.
    template <typename T>
    static std::vector<T> Repeat(const T& item, std::int32_t count) {
        return count > 0 ? std::vector<T>(static_cast<std::size_t>(count), item) : std::vector<T>{};
    }
    // start, start + step, ... while below `end`. `step` must be positive; a float step too
    // small to move the value on is an argument error too, rather than a list without end.
    static std::vector<std::int32_t> IntegerRange(std::int32_t start, std::int32_t end,
                                                  std::int32_t step);
    static std::vector<float> FloatRange(float start, float end, float step);
};

}  // namespace Extensions::System::Colections
