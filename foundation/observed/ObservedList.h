#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/observed/ListChanges.h"
#include "foundation/observed/SynchronizedEvent.h"

namespace Extensions::ObservedList {

// A growable list that reports every change, after making it, as a record of the items added
// and removed. Handlers may subscribe from any thread; the list itself is not synchronised.
template <typename T>
class ObservedList {
public:
    using Changes = ListChanges<T>;
    using ChangesPtr = std::shared_ptr<const Changes>;
    using const_iterator = typename std::vector<T>::const_iterator;

    ObservedList() = default;
    // Throws ArgumentOutOfRangeException ("capacity") for a negative capacity.
    explicit ObservedList(std::int32_t capacity) {
        if (capacity < 0)
            throw ArgumentOutOfRangeException("capacity", "Capacity must be non-negative.");
        currentList.reserve(static_cast<std::size_t>(capacity));
    }
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, T>
    explicit ObservedList(R&& collection) {
        for (auto&& item : collection)
            currentList.push_back(static_cast<T>(item));
    }
    ObservedList(std::initializer_list<T> items) : currentList(items) {}

    // Index checks throw ArgumentOutOfRangeException ("index").
    const T& operator[](std::int32_t index) const { return currentList[Checked(index)]; }
    // An item equal to the stored one (by its own equality) changes nothing and raises nothing.
    void Set(std::int32_t index, T value) {
        T& slot = currentList[Checked(index)];
        if constexpr (std::equality_comparable<T>) {
            if (slot == value)
                return;
        }
        T old = std::move(slot);
        slot = value;
        Raise(ListChangeType::Change, {std::move(value)}, {std::move(old)});
    }

    void Add(T item) {
        currentList.push_back(item);
        Raise(ListChangeType::Insertion, {std::move(item)}, {});
    }
    // Takes the items in one pass before appending them, so a one-shot range and the list itself
    // are recorded as added.
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, T>
    void AddRange(R&& collection) {
        std::vector<T> added;
        for (auto&& item : collection)
            added.push_back(static_cast<T>(item));
        currentList.insert(currentList.end(), added.begin(), added.end());
        Raise(ListChangeType::Insertion, std::move(added), {});
    }
    void AddRange(std::initializer_list<T> items) { AddRange(std::span<const T>(items)); }
    // 0 to Count.
    void Insert(std::int32_t index, T item) {
        if (index < 0 || index > Count())
            throw ArgumentOutOfRangeException("index", "Index must be within the list.");
        currentList.insert(currentList.begin() + index, item);
        Raise(ListChangeType::Insertion, {std::move(item)}, {});
    }
    bool Remove(const T& item) {
        const auto it = std::find(currentList.begin(), currentList.end(), item);
        if (it == currentList.end())
            return false;
        currentList.erase(it);
        Raise(ListChangeType::Deletion, {}, {item});
        return true;
    }
    void RemoveAt(std::int32_t index) {
        const std::size_t at = Checked(index);
        T old = std::move(currentList[at]);
        currentList.erase(currentList.begin() + static_cast<std::ptrdiff_t>(at));
        Raise(ListChangeType::Deletion, {}, {std::move(old)});
    }
    // Raises also when the list was empty.
    void Clear() {
        std::vector<T> old = std::move(currentList);
        currentList.clear();
        Raise(ListChangeType::Deletion, {}, std::move(old));
    }

    std::int32_t Count() const { return static_cast<std::int32_t>(currentList.size()); }
    bool IsReadOnly() const { return false; }
    bool Contains(const T& item) const {
        return std::find(currentList.begin(), currentList.end(), item) != currentList.end();
    }
    // -1 when absent.
    std::int32_t IndexOf(const T& item) const {
        const auto it = std::find(currentList.begin(), currentList.end(), item);
        return it == currentList.end() ? -1 : static_cast<std::int32_t>(it - currentList.begin());
    }
    // Throws ArgumentOutOfRangeException ("arrayIndex") for a negative index and
    // ArgumentException when the items do not fit from there.
    void CopyTo(std::span<T> array, std::int32_t arrayIndex) const {
        if (arrayIndex < 0)
            throw ArgumentOutOfRangeException("arrayIndex", "Index must be non-negative.");
        if (array.size() < static_cast<std::size_t>(arrayIndex) + currentList.size())
            throw ArgumentException("Destination array is not long enough.", "array");
        std::copy(currentList.begin(), currentList.end(), array.begin() + arrayIndex);
    }
    std::vector<T> ToArray() const { return currentList; }

    const_iterator begin() const { return currentList.begin(); }
    const_iterator end() const { return currentList.end(); }

    SynchronizedEvent<ChangesPtr> OnListChanged;

private:
    std::size_t Checked(std::int32_t index) const {
        if (index < 0 || index >= Count())
            throw ArgumentOutOfRangeException("index", "Index was out of range.");
        return static_cast<std::size_t>(index);
    }

    void Raise(ListChangeType type, std::vector<T> added, std::vector<T> removed) {
        OnListChanged.Invoke(
            std::make_shared<const Changes>(type, std::move(added), std::move(removed)));
    }

    std::vector<T> currentList;
};

}  // namespace Extensions::ObservedList
