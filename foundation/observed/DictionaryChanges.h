#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Extensions::ObservedList {

enum class DictionaryChangeType : std::int32_t { Change = 0, Deletion = 1, Insertion = 2 };

// One change of an observed dictionary: its kind, the pairs it added and those it removed, held
// as copies of their own.
template <typename TKey, typename TValue>
class DictionaryChanges {
public:
    using Pair = std::pair<TKey, TValue>;

    DictionaryChanges(DictionaryChangeType changeType, std::vector<Pair> addedItems,
                      std::vector<Pair> removedItems)
        : changeType(changeType),
          addedItemList(std::move(addedItems)),
          removedItemList(std::move(removedItems)) {}

    DictionaryChangeType ChangeType() const { return changeType; }
    std::span<const Pair> AddedItems() const { return addedItemList; }
    std::span<const Pair> RemovedItems() const { return removedItemList; }

private:
    DictionaryChangeType changeType;
    std::vector<Pair> addedItemList;
    std::vector<Pair> removedItemList;
};

}  // namespace Extensions::ObservedList
