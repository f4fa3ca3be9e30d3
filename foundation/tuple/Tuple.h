/*
 * Groups a few values into one object that can be compared, hashed and printed as a unit.
 * Comparison, GetHashCode and ToString walk the same std::tuple member in item order, while the
 * Detail helpers choose at compile time how a single item hashes or prints. Equality and hashing
 * have to stay in step: items that compare equal must give equal hashes, or lookups in hashed
 * containers miss. The std::hash specialisation at the end passes GetHashCode on to the standard
 * containers.
 */
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

namespace Extensions::Tuple {

// Lets code hold a tuple without knowing its item types. The virtual destructor allows deletion
// through this base and makes it polymorphic, which the dynamic_cast in Tuple::Equals needs.
class ITuple {
public:
    virtual ~ITuple() = default;
    virtual std::int32_t Size() const = 0;

protected:
    // Protected so that copying or assigning through a base reference, which would leave the items
    // behind, does not compile outside derived classes.
    ITuple() = default;
    ITuple(const ITuple&) = default;
    ITuple& operator=(const ITuple&) = default;
};

namespace Detail {

// Marks the types that are tested with !item and then dereferenced. nullptr_t is left out because
// it has nothing to dereference; the helpers give it a branch of its own.
template <typename T>
struct IsNullable : std::false_type {};
template <typename T>
struct IsNullable<T*> : std::true_type {};
template <typename T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsNullable<std::unique_ptr<T>> : std::true_type {};
template <typename T>
struct IsNullable<std::optional<T>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
concept HasGetHashCode = requires(const T& v) {
    { v.GetHashCode() } -> std::convertible_to<std::int32_t>;
};
template <typename T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept StdHashable = requires(const T& v) {
    { std::hash<T>{}(v) } -> std::convertible_to<std::size_t>;
};

// XORs the upper and lower halves, so both affect the result: 0x0000000100000002 gives 1 ^ 2 = 3.
// A 64-bit -1 gives 0, as its halves are equal.
inline std::int32_t Fold64(std::uint64_t bits) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                     static_cast<std::uint32_t>(bits >> 32));
}

// An item's own hash: integers of 32 bits or less hash to themselves, wider ones fold their
// halves, and a null item hashes to 0.
template <typename T>
std::int32_t ItemHash(const T& item) {
    if constexpr (IsNullable<T>::value) {
        if (!item)
            return 0;
        if constexpr (std::is_pointer_v<T>) {
            // Hashed by address because == on pointers compares addresses; two pointers to equal
            // objects are different items. The smart pointers below follow the same rule.
            return Fold64(reinterpret_cast<std::uintptr_t>(item));
        } else if constexpr (IsOptional<T>::value) {
            // Optionals compare by content, so the hash has to come from the content too.
            return ItemHash(*item);
        } else {
            return Fold64(reinterpret_cast<std::uintptr_t>(item.get()));
        }
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return 0;
    } else if constexpr (std::is_enum_v<T>) {
        return ItemHash(static_cast<std::underlying_type_t<T>>(item));
    } else if constexpr (std::is_same_v<T, bool>) {
        return item ? 1 : 0;
    } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        // Unsigned values keep their bit pattern, so 4294967295 hashes to -1.
        return static_cast<std::int32_t>(item);
    } else if constexpr (std::is_integral_v<T>) {
        return Fold64(static_cast<std::uint64_t>(item));
    } else if constexpr (std::is_same_v<T, float>) {
        // 0.0f and -0.0f compare equal but differ in their sign bit, so both are sent to 0 before
        // the bits are used. The double branch does the same.
        return item == 0.0f ? 0 : std::bit_cast<std::int32_t>(item);
    } else if constexpr (std::is_same_v<T, double>) {
        return item == 0.0 ? 0 : Fold64(std::bit_cast<std::uint64_t>(item));
    } else if constexpr (HasGetHashCode<T>) {
        return static_cast<std::int32_t>(item.GetHashCode());
    } else {
        // The condition depends on T, so it stops compilation only for an item type that reached
        // this last branch without a std::hash.
        static_assert(StdHashable<T>, "tuple item has no hash");
        return Fold64(static_cast<std::uint64_t>(std::hash<T>{}(item)));
    }
}

// An item's own text; a null item writes nothing.
template <typename T>
std::string ItemText(const T& item) {
    if constexpr (IsNullable<T>::value) {
        if (!item)
            return {};
        // Prints what is pointed to, unlike ItemHash, which uses the address. The recursion also
        // unwraps nested cases such as a pointer to an optional.
        return ItemText(*item);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_same_v<T, bool>) {
        return item ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(item));
    } else if constexpr (HasToString<T>) {
        // Tested before fmt's formatting, so a type offering both prints through its own ToString.
        // A nested tuple takes this branch and appears in its own parentheses.
        return std::string(item.ToString());
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", item);
    } else {
        // Last resort for a type with no text form; the name's spelling depends on the compiler.
        return typeid(T).name();
    }
}

}  // namespace Detail

// An immutable record of two, three or four values with value equality. Items are compared in
// order and the first unequal pair decides.
template <typename... Ts>
requires(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 4) class Tuple final : public ITuple {
public:
    // Items are taken by value and moved in, so move-only types such as std::unique_ptr can be
    // stored.
    explicit Tuple(Ts... items) : items_(std::move(items)...) {}

    std::int32_t Size() const override { return static_cast<std::int32_t>(sizeof...(Ts)); }

    const auto& Item1() const { return std::get<0>(items_); }
    const auto& Item2() const { return std::get<1>(items_); }
    const auto& Item3() const requires(sizeof...(Ts) >= 3) { return std::get<2>(items_); }
    const auto& Item4() const requires(sizeof...(Ts) >= 4) { return std::get<3>(items_); }

    // Hands the items, in order, to the callback.
    template <typename F>
    void Unpack(F&& callback) const {
        // The callback receives const references into this tuple, valid only as long as the tuple
        // is; its return value is dropped.
        std::apply(std::forward<F>(callback), items_);
    }

    bool Equals(const Tuple& other) const { return *this == other; }
    // False for null and for any tuple of other item types.
    bool Equals(const ITuple* other) const {
        // The class is final, so the cast succeeds only for exactly the same item types in the
        // same order. Tuple<int, int> never equals Tuple<int, long>, whatever the values, and a
        // null input casts to null.
        const auto* same = dynamic_cast<const Tuple*>(other);
        return same != nullptr && *this == *same;
    }
    // The operator's form for tuples that may be absent: two absent ones are equal.
    static bool Equals(const Tuple* a, const Tuple* b) {
        if (a == nullptr)
            return b == nullptr;
        if (b == nullptr)
            return false;
        return *a == *b;
    }

    friend bool operator==(const Tuple& a, const Tuple& b) {
        return EqualItems(a, b, std::index_sequence_for<Ts...>{});
    }

    // 17, then times 23 plus each item's hash, in 32-bit wrap-around arithmetic.
    std::int32_t GetHashCode() const {
        // For the items 1 and 2: 17 * 23 + 1 = 392, then 392 * 23 + 2 = 9018. The multiplication
        // makes order count, and unsigned arithmetic keeps overflow well defined.
        std::uint32_t hash = 17;
        std::apply(
            [&](const auto&... item) {
                ((hash = hash * 23u + static_cast<std::uint32_t>(Detail::ItemHash(item))), ...);
            },
            items_);
        return static_cast<std::int32_t>(hash);
    }

    std::string ToString() const {
        std::string text = "(";
        std::apply(
            [&](const auto&... item) {
                // Empty for the first item and ", " afterwards. A null item still keeps its place:
                // 1, null, true prints as "(1, , True)".
                std::string_view separator;
                ((text += separator, text += Detail::ItemText(item), separator = ", "), ...);
            },
            items_);
        text += ')';
        return text;
    }

private:
    template <std::size_t... I>
    static bool EqualItems(const Tuple& a, const Tuple& b, std::index_sequence<I...>) {
        return ((std::get<I>(a.items_) == std::get<I>(b.items_)) && ...);
    }

    std::tuple<Ts...> items_;
};

template <typename... Ts>
Tuple(Ts...) -> Tuple<Ts...>;

// Decaying the types makes the tuple hold its own copies instead of references to the arguments. A
// string literal is stored as a const char*, so its characters are not copied.
template <typename... Ts>
requires(sizeof...(Ts) >= 2 &&
         sizeof...(Ts) <= 4) Tuple<std::decay_t<Ts>...> Create(Ts&&... items) {
    return Tuple<std::decay_t<Ts>...>(std::forward<Ts>(items)...);
}

// Writes the items to the output parameters, in order.
template <typename... Ts>
void Unpack(const Tuple<Ts...>& tuple, Ts&... outputs) {
    // Each output must have exactly its item's type, since Ts is deduced from both the tuple and
    // the outputs. The items are copied, so they have to be copy-assignable.
    tuple.Unpack([&](const Ts&... items) { ((outputs = items), ...); });
}

}  // namespace Extensions::Tuple

template <typename... Ts>
struct std::hash<Extensions::Tuple::Tuple<Ts...>> {
    std::size_t operator()(const Extensions::Tuple::Tuple<Ts...>& t) const {
        // Going through uint32_t stops a negative hash from being sign-extended: -1 becomes
        // 4294967295 where size_t has 64 bits.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(t.GetHashCode()));
    }
};
