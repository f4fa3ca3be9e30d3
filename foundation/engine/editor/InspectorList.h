/*
 * Provides a list over a public vector, with signed 32-bit positions and range checks that throw.
 * Indexing and RemoveAt pass through Checked, while Insert and CopyTo apply their own limits. Code
 * that uses `values` or the iterators directly bypasses those checks, and the vector's usual
 * iterator invalidation applies after changes.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "foundation/Exceptions.h"

namespace Extensions::Engine::EditorUtilities {

// Only declared here, because the general template derives from the void specialization, which
// must be complete before that template is defined.
template <typename T = void>
class InspectorList;

// The common type of every editor-visible list (written `InspectorList<>`).
template <>
class InspectorList<void> {
public:
    InspectorList() = default;
    // Being virtual, it lets a list of any element type be deleted through a pointer to the common
    // base.
    virtual ~InspectorList() = default;
};

// A list kept in asset and template data. Reads and writes are checked: a position outside
// [0, Count()) is an argument-out-of-range error, never a default element.
template <typename T>
class InspectorList : public InspectorList<void> {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    std::vector<T> values;

    InspectorList() = default;
    InspectorList(std::initializer_list<T> initial) : values(initial) {}
    // Explicit, so a plain vector does not silently turn into a list; the argument is moved in.
    explicit InspectorList(std::vector<T> initial) : values(std::move(initial)) {}

    std::int32_t Count() const { return static_cast<std::int32_t>(values.size()); }
    bool IsReadOnly() const { return false; }

    T& operator[](std::int32_t index) { return values[Checked(index)]; }
    const T& operator[](std::int32_t index) const { return values[Checked(index)]; }

    void Add(T item) { values.push_back(std::move(item)); }
    void Insert(std::int32_t index, T item) {
        // Count() itself is allowed and appends: with 3 elements, position 3 is valid and 4
        // throws.
        if (index < 0 || index > Count())
            throw ArgumentOutOfRangeException("index",
                                              "The insertion position is outside the list.");
        values.insert(values.begin() + index, std::move(item));
    }
    // Removes the first equal element; whether there was one.
    bool Remove(const T& item) {
        auto it = std::find(values.begin(), values.end(), item);
        if (it == values.end())
            return false;
        values.erase(it);
        return true;
    }
    void RemoveAt(std::int32_t index) { values.erase(values.begin() + Checked(index)); }
    void Clear() { values.clear(); }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // Compares with the element type's ==, and gives the first match or -1, which Contains relies
    // on.
    std::int32_t IndexOf(const T& item) const {
        auto it = std::find(values.begin(), values.end(), item);
        return it == values.end() ? -1 : static_cast<std::int32_t>(it - values.begin());
    }
    // Copies the elements into `array` from position `start`.
    void CopyTo(std::span<T> array, std::int32_t start) const {
        // A negative start must be rejected before the casts below, which would turn it into a
        // huge unsigned number.
        if (start < 0)
            throw ArgumentOutOfRangeException("start", "The start position must not be negative.");
        // The first test keeps the unsigned subtraction from wrapping. An array of 5 with start 3
        // has room for 2 elements, so a list of 3 throws before anything is copied. An empty list
        // fits even when start equals the array size.
        if (static_cast<std::size_t>(start) > array.size() ||
            array.size() - static_cast<std::size_t>(start) < values.size())
            throw ArgumentException(
                "The array is too short to take the items from the start position.", "array");
        std::copy(values.begin(), values.end(), array.begin() + start);
    }

    iterator begin() { return values.begin(); }
    iterator end() { return values.end(); }
    const_iterator begin() const { return values.begin(); }
    const_iterator end() const { return values.end(); }

private:
    std::size_t Checked(std::int32_t index) const {
        if (index < 0 || index >= Count())
            throw ArgumentOutOfRangeException("index", "The index is outside the list.");
        return static_cast<std::size_t>(index);
    }
};

}  // namespace Extensions::Engine::EditorUtilities
