#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/system/collections/ItemText.h"

// Operations on arrays. An array here is a std::vector; one of several dimensions is a vector
// of vectors, all rows of a dimension the same length, index 0 its lower bound.
namespace Extensions::System {

namespace detail {

template <typename T>
struct ArrayShape {
    using Leaf = T;
    static constexpr int rank = 0;
    static void Lengths(const T&, std::vector<std::int32_t>&) {}
    static void Flatten(const T& item, std::vector<Leaf>& out) { out.push_back(item); }
};

template <typename T, typename A>
struct ArrayShape<std::vector<T, A>> {
    using Leaf = typename ArrayShape<T>::Leaf;
    static constexpr int rank = 1 + ArrayShape<T>::rank;
    static void Lengths(const std::vector<T, A>& array, std::vector<std::int32_t>& out) {
        out.push_back(static_cast<std::int32_t>(array.size()));
        if constexpr (ArrayShape<T>::rank > 0) {
            if (array.empty()) {
                out.resize(out.size() + ArrayShape<T>::rank, 0);
            } else {
                ArrayShape<T>::Lengths(array.front(), out);
            }
        }
    }
    static void Flatten(const std::vector<T, A>& array, std::vector<Leaf>& out) {
        for (const T& item : array)
            ArrayShape<T>::Flatten(item, out);
    }
};

// The length of each dimension named by `indexes`; more indexes than dimensions is an error.
template <typename Array>
std::vector<std::int32_t> LengthsFor(const Array& array, std::span<const std::int32_t> indexes) {
    std::vector<std::int32_t> lengths;
    ArrayShape<Array>::Lengths(array, lengths);
    if (indexes.size() > lengths.size())
        throw ArgumentOutOfRangeException("indexes",
                                          "There are more indexes than the array has dimensions.");
    return lengths;
}

std::int32_t FreshRandomIndex(std::int32_t length);

}  // namespace detail

// A new array: the elements in order, then the item. The argument is left as it was.
template <typename T>
std::vector<T> AppendAndReturn(const std::vector<T>& array, T item) {
    std::vector<T> out(array);
    out.push_back(std::move(item));
    return out;
}

// As AppendAndReturn, but the elements alone when an equal item is already there.
template <typename T>
std::vector<T> AppendUniqueAndReturn(const std::vector<T>& array, T item) {
    for (const T& existing : array)
        if (existing == item)
            return array;
    return AppendAndReturn(array, std::move(item));
}

template <typename T>
std::vector<T> InsertAndReturn(const std::vector<T>& array, std::int32_t index, T item) {
    if (index < 0 || index > static_cast<std::int32_t>(array.size()))
        throw ArgumentOutOfRangeException("index", Colections::detail::kInsertOutOfRange);
    std::vector<T> out(array);
    out.insert(out.begin() + index, std::move(item));
    return out;
}

// A new array without the elements that satisfy the predicate, order kept.
template <typename T, typename P>
std::vector<T> RemoveAllByPredicateAndReturn(const std::vector<T>& array, P predicate) {
    std::vector<T> out(array);
    for (std::int32_t i = static_cast<std::int32_t>(out.size()) - 1; i >= 0; --i)
        if (predicate(std::as_const(out[static_cast<std::size_t>(i)])))
            out.erase(out.begin() + i);
    return out;
}

template <typename T, typename P>
std::vector<T> RemoveFirstByPredicateAndReturn(const std::vector<T>& array, P predicate) {
    std::vector<T> out(array);
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (predicate(std::as_const(*it))) {
            out.erase(it);
            break;
        }
    }
    return out;
}

template <typename T, typename P>
std::vector<T> RemoveLastByPredicateAndReturn(const std::vector<T>& array, P predicate) {
    std::vector<T> out(array);
    for (std::int32_t i = static_cast<std::int32_t>(out.size()) - 1; i >= 0; --i) {
        if (predicate(std::as_const(out[static_cast<std::size_t>(i)]))) {
            out.erase(out.begin() + i);
            break;
        }
    }
    return out;
}

// The first element that satisfies the predicate, or the type's default (null).
template <typename T, typename P>
T Find(const std::vector<T>& array, P predicate) {
    for (const T& item : array)
        if (predicate(item))
            return item;
    return T{};
}

template <typename T, typename P>
std::int32_t FindIndex(const std::vector<T>& array, P predicate) {
    for (std::size_t i = 0; i < array.size(); ++i)
        if (predicate(array[i]))
            return static_cast<std::int32_t>(i);
    return -1;
}

template <typename T>
void Fill(std::vector<T>& array, const T& value) {
    for (T& item : array)
        item = value;
}

// The elements of an array of any number of dimensions in row order (last index fastest).
template <typename Array>
std::vector<typename detail::ArrayShape<Array>::Leaf> Flatten(const Array& array) {
    std::vector<typename detail::ArrayShape<Array>::Leaf> out;
    detail::ArrayShape<Array>::Flatten(array, out);
    return out;
}

template <typename T>
std::string ItemListToString(const std::vector<T>& array, const std::string& separator) {
    return Colections::detail::JoinItems(array, separator);
}

template <typename T>
std::string ItemListToString(const std::vector<T>& array, const std::string& separator,
                             const std::string& start, const std::string& end) {
    if (array.empty())
        return {};
    return start + Colections::detail::JoinItems(array, separator) + end;
}

// Whether any index lies on its dimension's lower or upper bound.
template <typename Array>
bool IndexInBorder(const Array& array, std::span<const std::int32_t> indexes) {
    const auto lengths = detail::LengthsFor(array, indexes);
    for (std::size_t d = 0; d < indexes.size(); ++d)
        if (indexes[d] == 0 || indexes[d] == lengths[d] - 1)
            return true;
    return false;
}
template <typename Array>
bool IndexInBorder(const Array& array, std::initializer_list<std::int32_t> indexes) {
    return IndexInBorder(array, std::span<const std::int32_t>(indexes.begin(), indexes.size()));
}

// Whether every index lies on its dimension's lower or upper bound.
template <typename Array>
bool IndexInCorner(const Array& array, std::span<const std::int32_t> indexes) {
    const auto lengths = detail::LengthsFor(array, indexes);
    for (std::size_t d = 0; d < indexes.size(); ++d)
        if (indexes[d] != 0 && indexes[d] != lengths[d] - 1)
            return false;
    return true;
}
template <typename Array>
bool IndexInCorner(const Array& array, std::initializer_list<std::int32_t> indexes) {
    return IndexInCorner(array, std::span<const std::int32_t>(indexes.begin(), indexes.size()));
}

// Whether every index lies within its dimension's bounds.
template <typename Array>
bool IndexInRange(const Array& array, std::span<const std::int32_t> indexes) {
    const auto lengths = detail::LengthsFor(array, indexes);
    for (std::size_t d = 0; d < indexes.size(); ++d)
        if (indexes[d] < 0 || indexes[d] >= lengths[d])
            return false;
    return true;
}
template <typename Array>
bool IndexInRange(const Array& array, std::initializer_list<std::int32_t> indexes) {
    return IndexInRange(array, std::span<const std::int32_t>(indexes.begin(), indexes.size()));
}

// A position in [0, length), drawn from a fresh clock-seeded source.
template <typename T>
std::int32_t RandomIndex(const std::vector<T>& array) {
    return detail::FreshRandomIndex(static_cast<std::int32_t>(array.size()));
}

}  // namespace Extensions::System
