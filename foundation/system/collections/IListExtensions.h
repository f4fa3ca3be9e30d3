#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/RandomSource.h"
#include "foundation/system/collections/ListAccess.h"

// Operations on any indexable, growable list: the standard sequences and the editor-visible
// lists alike. Every position is checked; a bad one is an argument-out-of-range error.
namespace Extensions::System::Colections {

template <typename L>
concept List = requires(const L& list) {
    typename std::remove_cvref_t<L>::value_type;
    detail::CountOf(list);
};

// The list operations' own random source, apart from every other source of the game. Seeded
// from the clock at first use unless a test seeds it.
class IListExtensions {
public:
    IListExtensions() = delete;
    // Replaces the source by one made from the seed.
    static void SetSeed(std::int32_t seed);
    static RandomSource& Source();
};

template <List L>
bool IndexIsValid(const L& list, std::int32_t index) {
    return index >= 0 && index < detail::CountOf(list);
}

// The first item for which the predicate holds, or the type's default (null) when none does.
template <List L, typename P>
detail::ItemOf<L> Find(const L& list, P predicate) {
    for (const auto& item : list)
        if (predicate(item))
            return item;
    return detail::ItemOf<L>{};
}

template <List L, typename P>
bool Exists(const L& list, P predicate) {
    for (const auto& item : list)
        if (predicate(item))
            return true;
    return false;
}

template <List L, typename P>
std::vector<detail::ItemOf<L>> Select(const L& list, P predicate) {
    std::vector<detail::ItemOf<L>> out;
    for (const auto& item : list)
        if (predicate(item))
            out.push_back(item);
    return out;
}

template <List L, typename C>
auto ConvertItems(const L& list, C conversion) {
    using Out = std::remove_cvref_t<std::invoke_result_t<C&, const detail::ItemOf<L>&>>;
    std::vector<Out> out;
    out.reserve(static_cast<std::size_t>(detail::CountOf(list)));
    for (const auto& item : list)
        out.push_back(conversion(item));
    return out;
}

// The item at `index` modulo the count, made non-negative: -1 is the last item.
template <List L>
decltype(auto) GetItemCyclic(L& list, std::int32_t index) {
    const std::int32_t count = detail::CountOf(list);
    if (count == 0)
        throw ArgumentOutOfRangeException("index", detail::kIndexOutOfRange);
    std::int32_t at = index % count;
    if (at < 0)
        at += count;
    return detail::At(list, at);
}

template <List L>
decltype(auto) GetItemClamped(L& list, std::int32_t index) {
    return detail::At(list, std::min(std::max(index, 0), detail::CountOf(list) - 1));
}

template <List L>
std::int32_t RandomIndex(const L& list) {
    return IListExtensions::Source().Next(detail::CountOf(list));
}

// An item at a uniformly drawn position; the default value for an empty list.
template <List L>
detail::ItemOf<L> RandomItem(const L& list) {
    if (detail::CountOf(list) == 0)
        return detail::ItemOf<L>{};
    return detail::At(list, RandomIndex(list));
}

template <List L, typename P>
detail::ItemOf<L> RandomItem(const L& list, P predicate) {
    if (detail::CountOf(list) == 0)
        return detail::ItemOf<L>{};
    std::vector<detail::ItemOf<L>> matching = Select(list, predicate);
    if (matching.empty())
        return detail::ItemOf<L>{};
    return matching[static_cast<std::size_t>(RandomIndex(matching))];
}

// `subsetSize` different items. Fewer than half the list: in the order they were drawn;
// otherwise in list order (the left-out positions are drawn instead).
template <List L>
std::vector<detail::ItemOf<L>> RandomSubset(const L& list, std::int32_t subsetSize) {
    const std::int32_t count = detail::CountOf(list);
    std::vector<detail::ItemOf<L>> out;
    if (subsetSize >= count) {
        for (const auto& item : list)
            out.push_back(item);
        return out;
    }
    if (subsetSize <= 0)
        return out;
    const bool drawKept = subsetSize < count / 2;
    const std::int32_t draws = drawKept ? subsetSize : count - subsetSize;
    std::vector<bool> drawn(static_cast<std::size_t>(count), false);
    std::vector<std::int32_t> order;
    while (static_cast<std::int32_t>(order.size()) < draws) {
        const std::int32_t at = IListExtensions::Source().Next(count);
        if (drawn[static_cast<std::size_t>(at)])
            continue;
        drawn[static_cast<std::size_t>(at)] = true;
        order.push_back(at);
    }
    if (drawKept) {
        for (std::int32_t at : order)
            out.push_back(detail::At(list, at));
    } else {
        for (std::int32_t i = 0; i < count; ++i)
            if (!drawn[static_cast<std::size_t>(i)])
                out.push_back(detail::At(list, i));
    }
    return out;
}

template <List L, typename P>
std::vector<detail::ItemOf<L>> RandomSubset(const L& list, std::int32_t subsetSize, P predicate) {
    if (detail::CountOf(list) == 0)
        return {};
    return RandomSubset(Select(list, predicate), subsetSize);
}

// Appends the item unless it is null.
template <List L, typename V>
void AddIfNotNull(L& list, V&& item) {
    if (!detail::IsNull(item))
        detail::Append(list, std::forward<V>(item));
}

template <List L, typename V>
void AddUnique(L& list, V&& item) {
    for (const auto& existing : list)
        if (existing == item)
            return;
    detail::Append(list, std::forward<V>(item));
}

template <List L, typename P>
std::int32_t CountByPredicate(const L& list, P predicate) {
    std::int32_t n = 0;
    for (const auto& item : list)
        if (predicate(item))
            ++n;
    return n;
}

template <List L, typename P>
bool TrueForAll(const L& list, P predicate) {
    for (const auto& item : list)
        if (!predicate(item))
            return false;
    return true;
}

template <List L>
bool ContainsDuplicates(const L& list) {
    const std::int32_t count = detail::CountOf(list);
    for (std::int32_t i = 0; i < count; ++i)
        for (std::int32_t j = i + 1; j < count; ++j)
            if (detail::At(list, i) == detail::At(list, j))
                return true;
    return false;
}

template <List L>
detail::ItemOf<L> MiddleItem(const L& list) {
    const std::int32_t count = detail::CountOf(list);
    if (count == 0)
        return detail::ItemOf<L>{};
    return detail::At(list, count > 1 ? count / 2 : 0);
}

// Moves the item at `fromIndex` to `toIndex` when both positions are valid.
template <List L>
void Move(L& list, std::int32_t fromIndex, std::int32_t toIndex) {
    if (!IndexIsValid(list, fromIndex) || !IndexIsValid(list, toIndex))
        return;
    detail::ItemOf<L> item = std::move(detail::At(list, fromIndex));
    detail::RemoveAt(list, fromIndex);
    detail::InsertAt(list, toIndex, std::move(item));
}

template <List L>
detail::ItemOf<L> PullFirst(L& list) {
    if (detail::CountOf(list) == 0)
        return detail::ItemOf<L>{};
    detail::ItemOf<L> item = std::move(detail::At(list, 0));
    detail::RemoveAt(list, 0);
    return item;
}

template <List L>
detail::ItemOf<L> PullLast(L& list) {
    const std::int32_t count = detail::CountOf(list);
    if (count == 0)
        return detail::ItemOf<L>{};
    detail::ItemOf<L> item = std::move(detail::At(list, count - 1));
    detail::RemoveAt(list, count - 1);
    return item;
}

// Fails with the argument-out-of-range error on an empty list.
template <List L>
detail::ItemOf<L> PullRandomItem(L& list) {
    const std::int32_t at = RandomIndex(list);
    detail::ItemOf<L> item = std::move(detail::At(list, at));
    detail::RemoveAt(list, at);
    return item;
}

template <List L, typename P>
void RemoveAllByPredicate(L& list, P predicate) {
    for (std::int32_t i = detail::CountOf(list) - 1; i >= 0; --i)
        if (predicate(std::as_const(detail::At(list, i))))
            detail::RemoveAt(list, i);
}

template <List L, typename P>
void RemoveFirstByPredicate(L& list, P predicate) {
    const std::int32_t count = detail::CountOf(list);
    for (std::int32_t i = 0; i < count; ++i) {
        if (predicate(std::as_const(detail::At(list, i)))) {
            detail::RemoveAt(list, i);
            return;
        }
    }
}

template <List L, typename P>
void RemoveLastByPredicate(L& list, P predicate) {
    for (std::int32_t i = detail::CountOf(list) - 1; i >= 0; --i) {
        if (predicate(std::as_const(detail::At(list, i)))) {
            detail::RemoveAt(list, i);
            return;
        }
    }
}

template <List L>
void RemoveFirst(L& list) {
    if (detail::CountOf(list) > 0)
        detail::RemoveAt(list, 0);
}

template <List L>
void RemoveLast(L& list) {
    if (detail::CountOf(list) > 0)
        detail::RemoveAt(list, detail::CountOf(list) - 1);
}

// The first item goes to the end. Fails with the argument-out-of-range error on an empty list.
template <List L>
void RotateToLeft(L& list) {
    detail::ItemOf<L> item = std::move(detail::At(list, 0));
    detail::RemoveAt(list, 0);
    detail::Append(list, std::move(item));
}

// The last item goes to the front. Fails with the argument-out-of-range error on an empty list.
template <List L>
void RotateToRight(L& list) {
    const std::int32_t last = detail::CountOf(list) - 1;
    detail::ItemOf<L> item = std::move(detail::At(list, last));
    detail::RemoveAt(list, last);
    detail::InsertAt(list, 0, std::move(item));
}

template <List L>
void Swap(L& list, std::int32_t first, std::int32_t second) {
    auto& a = detail::At(list, first);
    auto& b = detail::At(list, second);
    using std::swap;
    swap(a, b);
}

// One Fisher-Yates pass.
template <List L>
void Shuffle(L& list) {
    for (std::int32_t n = detail::CountOf(list); n >= 1; --n)
        Swap(list, IListExtensions::Source().Next(n), n - 1);
}

// `iterations` passes, at most as many as there are items; none when negative.
template <List L>
void Shuffle(L& list, std::int32_t iterations) {
    if (iterations < 0)
        return;
    const std::int32_t passes = std::min(iterations, detail::CountOf(list));
    for (std::int32_t i = 0; i < passes; ++i)
        Shuffle(list);
}

}  // namespace Extensions::System::Colections
