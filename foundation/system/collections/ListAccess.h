#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/Exceptions.h"

// How the list operations reach a list: its count, checked index access, insertion and removal.
// Works for the standard sequences and for the lists that spell these as Count/Add/Insert/RemoveAt.
namespace Extensions::System::Colections::detail {

inline constexpr const char* kIndexOutOfRange = "The index is outside the list.";
inline constexpr const char* kInsertOutOfRange = "The insertion position is outside the list.";

template <typename L>
using ItemOf = std::remove_cvref_t<typename std::remove_cvref_t<L>::value_type>;

template <typename L>
std::int32_t CountOf(const L& list) {
    if constexpr (requires { list.Count(); })
        return static_cast<std::int32_t>(list.Count());
    else
        return static_cast<std::int32_t>(std::size(list));
}

inline void CheckIndex(std::int32_t index, std::int32_t count, const char* paramName = "index") {
    if (index < 0 || index >= count)
        throw ArgumentOutOfRangeException(paramName, kIndexOutOfRange);
}

template <typename L>
decltype(auto) At(L& list, std::int32_t index) {
    CheckIndex(index, CountOf(list));
    if constexpr (requires { list.Count(); })
        return list[index];
    else
        return list[static_cast<std::size_t>(index)];
}

template <typename L, typename V>
void Append(L& list, V&& item) {
    if constexpr (requires { list.Add(std::forward<V>(item)); })
        list.Add(std::forward<V>(item));
    else
        list.push_back(std::forward<V>(item));
}

template <typename L, typename V>
void InsertAt(L& list, std::int32_t index, V&& item) {
    if (index < 0 || index > CountOf(list))
        throw ArgumentOutOfRangeException("index", kInsertOutOfRange);
    if constexpr (requires { list.Insert(index, std::forward<V>(item)); })
        list.Insert(index, std::forward<V>(item));
    else
        list.insert(list.begin() + index, std::forward<V>(item));
}

template <typename L>
void RemoveAt(L& list, std::int32_t index) {
    CheckIndex(index, CountOf(list));
    if constexpr (requires { list.RemoveAt(index); })
        list.RemoveAt(index);
    else
        list.erase(list.begin() + index);
}

// The types that can be null: pointers and handles. Text compares with nullptr as a C string
// would, so it is left out.
template <typename T>
concept Nullable = std::is_pointer_v<T> || std::is_null_pointer_v<T> ||
    (!std::is_convertible_v<const T&, std::string_view> && requires(const T& t) { t == nullptr; });

template <typename T>
bool IsNull(const T& item) {
    if constexpr (Nullable<T>)
        return item == nullptr;
    else
        return false;
}

}  // namespace Extensions::System::Colections::detail
