#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <type_traits>

#include "foundation/system/collections/ListAccess.h"

namespace Extensions::System::Colections::detail {

// An item's text in the listings: "null" for a null item, "True"/"False" for a flag, the item's
// own ToString() where it has one, otherwise its plain formatted form.
template <typename T>
std::string ItemText(const T& item) {
    if (IsNull(item))
        return "null";
    if constexpr (std::is_same_v<T, bool>) {
        return item ? "True" : "False";
    } else if constexpr (requires { item.ToString(); }) {
        return std::string(item.ToString());
    } else if constexpr (std::is_pointer_v<T> && !std::is_convertible_v<T, const char*>) {
        return ItemText(*item);
    } else {
        return fmt::format("{}", item);
    }
}

// Each item's text, the separator between them.
template <typename Range>
std::string JoinItems(const Range& items, const std::string& separator) {
    std::string out;
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            out += separator;
        first = false;
        out += ItemText(item);
    }
    return out;
}

}  // namespace Extensions::System::Colections::detail
