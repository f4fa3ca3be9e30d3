#pragma once

#include <string>

#include "foundation/system/collections/ItemText.h"
#include "foundation/system/collections/ListAccess.h"

namespace Extensions::System::Colections {

template <typename C>
bool IsEmpty(const C& collection) {
    return detail::CountOf(collection) <= 0;
}

// The items' texts joined by `separator` (a null item reads "null"); empty for no items.
template <typename C>
std::string ItemListToString(const C& collection, const std::string& separator) {
    return detail::JoinItems(collection, separator);
}

// As above between `prefix` and `suffix`; still empty for no items.
template <typename C>
std::string ItemListToString(const C& collection, const std::string& separator,
                             const std::string& prefix, const std::string& suffix) {
    if (IsEmpty(collection))
        return {};
    return prefix + detail::JoinItems(collection, separator) + suffix;
}

}  // namespace Extensions::System::Colections
