#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/Exceptions.h"

namespace Extensions::Engine {

// A fixed two-dimensional array kept flat, x the first index: element [x, y] sits at
// x * height + y, so the cells of one column are neighbours in memory. Every access is checked.
template <typename T>
class Array2D {
public:
    using reference = typename std::vector<T>::reference;
    using const_reference = typename std::vector<T>::const_reference;

    Array2D() = default;
    // Sizes are checked by the owner; a negative one is taken as 0.
    Array2D(std::int32_t length0, std::int32_t length1)
        : length0_(length0 > 0 ? length0 : 0),
          length1_(length1 > 0 ? length1 : 0),
          data_(static_cast<std::size_t>(length0_) * static_cast<std::size_t>(length1_)) {}

    std::int32_t GetLength(int dimension) const { return dimension == 0 ? length0_ : length1_; }

    // Coordinates are taken wide so that a step from the edge of the int range cannot overflow.
    bool Contains(std::int64_t i, std::int64_t j) const {
        return i >= 0 && i < length0_ && j >= 0 && j < length1_;
    }

    reference At(std::int64_t i, std::int64_t j) { return data_[Index(i, j)]; }
    const_reference At(std::int64_t i, std::int64_t j) const { return data_[Index(i, j)]; }

    void Fill(const T& value) {
        for (std::size_t k = 0; k < data_.size(); ++k)
            data_[k] = value;
    }

private:
    std::size_t Index(std::int64_t i, std::int64_t j) const {
        if (!Contains(i, j))
            throw IndexOutOfRangeException();
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(length1_) +
               static_cast<std::size_t>(j);
    }

    std::int32_t length0_ = 0;
    std::int32_t length1_ = 0;
    std::vector<T> data_;
};

}  // namespace Extensions::Engine
