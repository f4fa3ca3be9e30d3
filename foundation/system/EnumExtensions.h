#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Attribute.h"

// Names, descriptions, annotations and flag arithmetic of enumeration values. An enumeration
// tells its members by a table:
//
//   template <>
//   struct Extensions::System::EnumTable<Fruit> {
//       static constexpr bool Flags = false;  // optional; true names combinations "A, B"
//       static const std::vector<EnumMember<Fruit>>& Members();
//   };
//
// Flag arithmetic needs no table.
namespace Extensions::System {

// The standard annotation that gives a member a text for people.
class DescriptionAttribute : public ::Engine::Attribute {
public:
    explicit DescriptionAttribute(std::string description_)
        : description(std::move(description_)) {}

    const std::string& Description() const { return description; }

private:
    std::string description;
};

template <typename E>
struct EnumMember {
    E value;
    std::string name;
    std::vector<std::shared_ptr<const ::Engine::Attribute>> attributes;
};

template <typename E>
struct EnumTable;

template <typename E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    { EnumTable<E>::Members() } -> std::convertible_to<const std::vector<EnumMember<E>>&>;
};

namespace detail {

template <typename E>
std::uint64_t Bits(E e) {
    return static_cast<std::uint64_t>(static_cast<std::underlying_type_t<E>>(e));
}

template <typename E>
E FromBits(std::uint64_t bits) {
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(bits));
}

template <typename E>
constexpr bool IsFlags() {
    if constexpr (requires { EnumTable<E>::Flags; })
        return EnumTable<E>::Flags;
    else
        return false;
}

template <typename E>
const EnumMember<E>* FindByName(const std::string& name) {
    for (const auto& m : EnumTable<E>::Members())
        if (m.name == name)
            return &m;
    return nullptr;
}

}  // namespace detail

// The value's text: its member's name; for a flag enumeration a combination of members as
// their names joined by ", " in ascending order; otherwise its number.
template <DescribedEnum E>
std::string EnumToString(E e) {
    const auto& members = EnumTable<E>::Members();
    for (const auto& m : members)
        if (m.value == e)
            return m.name;
    const auto number = static_cast<std::underlying_type_t<E>>(e);
    std::string numberText = std::to_string(+number);
    if (!detail::IsFlags<E>() || detail::Bits(e) == 0)
        return numberText;
    std::vector<const EnumMember<E>*> sorted;
    for (const auto& m : members)
        sorted.push_back(&m);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return detail::Bits(a->value) < detail::Bits(b->value);
    });
    std::uint64_t rest = detail::Bits(e);
    std::vector<const std::string*> names;
    for (auto it = sorted.rbegin(); it != sorted.rend() && rest != 0; ++it) {
        const std::uint64_t bits = detail::Bits((*it)->value);
        if (bits != 0 && (rest & bits) == bits) {
            rest &= ~bits;
            names.push_back(&(*it)->name);
        }
    }
    if (rest != 0)
        return numberText;
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty())
            out += ", ";
        out += **it;
    }
    return out;
}

// The first annotation of type T on the member named by the value's text, or nullptr.
template <typename T, DescribedEnum E>
const T* GetAttribute(E e) {
    const EnumMember<E>* member = detail::FindByName<E>(EnumToString(e));
    if (member == nullptr)
        return nullptr;
    for (const auto& a : member->attributes)
        if (const auto* found = dynamic_cast<const T*>(a.get()))
            return found;
    return nullptr;
}

// The member's description, or the value's text when it has none.
template <DescribedEnum E>
std::string GetDescription(E e) {
    if (const auto* description = GetAttribute<DescriptionAttribute>(e))
        return description->Description();
    return EnumToString(e);
}

template <typename E>
requires std::is_enum_v<E> E SetFlags(E e, std::span<const E> flags) {
    std::uint64_t bits = detail::Bits(e);
    for (E flag : flags)
        bits |= detail::Bits(flag);
    return detail::FromBits<E>(bits);
}
template <typename E>
requires std::is_enum_v<E> E SetFlags(E e, std::initializer_list<E> flags) {
    return SetFlags(e, std::span<const E>(flags.begin(), flags.size()));
}
template <typename E>
requires std::is_enum_v<E> E ClearFlags(E e, std::span<const E> flags) {
    std::uint64_t bits = detail::Bits(e);
    for (E flag : flags)
        bits &= ~detail::Bits(flag);
    return detail::FromBits<E>(bits);
}
template <typename E>
requires std::is_enum_v<E> E ClearFlags(E e, std::initializer_list<E> flags) {
    return ClearFlags(e, std::span<const E>(flags.begin(), flags.size()));
}
template <typename E>
requires std::is_enum_v<E> E SetFlag(E e, E flag) {
    return SetFlags(e, {flag});
}
template <typename E>
requires std::is_enum_v<E> E ClearFlag(E e, E flag) {
    return ClearFlags(e, {flag});
}

}  // namespace Extensions::System
