#pragma once

#include <utility>
#include <vector>

namespace Extensions::System {

class ArrayUtil {
public:
    // Grows the array in place by one and stores the item last.
    template <typename T>
    static void Append(std::vector<T>& array, T item) {
        array.push_back(std::move(item));
    }
};

}  // namespace Extensions::System
