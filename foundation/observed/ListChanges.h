#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Extensions::ObservedList {

enum class ListChangeType : std::int32_t { Change = 0, Deletion = 1, Insertion = 2 };

// One change of an observed list: its kind, the items it added and those it removed. The record
// holds its own copies, so it reads the same after the list changes again.
template <typename T>
class ListChanges {
public:
    ListChanges(ListChangeType changeType, std::vector<T> addedItems, std::vector<T> removedItems)
        : changeType(changeType),
          addedItemList(std::move(addedItems)),
          removedItemList(std::move(removedItems)) {}

    ListChangeType ChangeType() const { return changeType; }
    std::span<const T> AddedItems() const { return addedItemList; }
    std::span<const T> RemovedItems() const { return removedItemList; }

private:
    ListChangeType changeType;
    std::vector<T> addedItemList;
    std::vector<T> removedItemList;
};

}  // namespace Extensions::ObservedList
