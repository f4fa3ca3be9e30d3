#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/RandomSource.h"

namespace Extensions::Engine {

// Picks items at random in proportion to their weights. Each list draws from its own source.
template <typename T>
class RandomList {
public:
    RandomList() = default;
    explicit RandomList(std::int32_t seed) : r(seed) {}

    // A weight of 0 or less is dropped.
    void Add(T item, float weight) {
        if (!(weight > 0.0f))
            return;
        weightTotal += weight;
        itemList.push_back(std::move(item));
        weightList.push_back(weight);
    }

    // Removes the first equal item and its weight.
    bool Remove(const T& item) {
        for (std::size_t i = 0; i < itemList.size(); ++i) {
            if (itemList[i] == item) {
                weightTotal -= weightList[i];
                itemList.erase(itemList.begin() + static_cast<std::ptrdiff_t>(i));
                weightList.erase(weightList.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    bool Contains(const T& item) const {
        for (const auto& stored : itemList)
            if (stored == item)
                return true;
        return false;
    }

    void Clear() {
        weightTotal = 0.0f;
        itemList.clear();
        weightList.clear();
    }

    std::int32_t Count() const { return static_cast<std::int32_t>(itemList.size()); }
    float TotalWeight() const { return weightTotal; }

    // A weighted random item; the default value, without a draw, when the list is empty.
    T NextItem() {
        if (itemList.empty())
            return T{};
        return ItemAt(static_cast<float>(r.NextDouble()));
    }

    // The item a draw x in [0, 1) selects: the first whose running weight passes total x x.
    T ItemAt(float x) const {
        if (itemList.empty())
            return T{};
        const float threshold = weightTotal * x;
        float sum = 0.0f;
        for (std::size_t i = 0; i < itemList.size(); ++i) {
            sum += weightList[i];
            if (sum > threshold)
                return itemList[i];
        }
        return itemList.front();
    }

    auto begin() const { return itemList.begin(); }
    auto end() const { return itemList.end(); }

private:
    RandomSource r;
    std::vector<T> itemList;
    std::vector<float> weightList;
    float weightTotal = 0.0f;
};

}  // namespace Extensions::Engine
