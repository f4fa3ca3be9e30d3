#pragma once

#include <ranges>
#include <vector>

namespace Extensions::System::Colections {

// A new array of the sequence's items, in order (arrays are vectors here).
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> ToArray(const R& sequence) {
    return {std::ranges::begin(sequence), std::ranges::end(sequence)};
}

template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> ToList(const R& sequence) {
    return {std::ranges::begin(sequence), std::ranges::end(sequence)};
}

}  // namespace Extensions::System::Colections
