#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/observed/DictionaryChanges.h"
#include "foundation/observed/SynchronizedEvent.h"

namespace Extensions::ObservedList {

// A hash dictionary that reports every change, after making it, as a record of the pairs added
// and removed. Pairs are kept in insertion order (a replaced value keeps its place), so every
// enumeration and the record of Clear list them in a stable order. Handlers may subscribe from
// any thread; the dictionary itself is not synchronised.
template <typename TKey, typename TValue>
class ObservedDictionary {
public:
    using Pair = std::pair<TKey, TValue>;
    using Changes = DictionaryChanges<TKey, TValue>;
    using ChangesPtr = std::shared_ptr<const Changes>;
    using const_iterator = typename std::list<Pair>::const_iterator;

    ObservedDictionary() = default;
    ObservedDictionary(const ObservedDictionary&) = delete;
    ObservedDictionary& operator=(const ObservedDictionary&) = delete;

    // Throws std::out_of_range for a missing key.
    const TValue& operator[](const TKey& key) const {
        const auto found = index.find(key);
        if (found == index.end())
            throw std::out_of_range("The given key was not present in the dictionary.");
        return found->second->second;
    }
    // A new key raises an Insertion of the pair; a replaced value a Change with the new pair
    // added and the old one removed; the value already stored nothing.
    void Set(const TKey& key, TValue value) {
        const auto found = index.find(key);
        if (found == index.end()) {
            Append(key, value);
            Raise(DictionaryChangeType::Insertion, {{key, std::move(value)}}, {});
            return;
        }
        TValue& slot = found->second->second;
        if constexpr (std::equality_comparable<TValue>) {
            if (slot == value)
                return;
        }
        TValue old = std::move(slot);
        slot = value;
        Raise(DictionaryChangeType::Change, {{key, std::move(value)}}, {{key, std::move(old)}});
    }

    // An existing key throws ArgumentException ("key") and raises nothing.
    void Add(const TKey& key, TValue value) {
        if (index.contains(key))
            throw ArgumentException("An item with the same key has already been added.", "key");
        Append(key, value);
        Raise(DictionaryChangeType::Insertion, {{key, std::move(value)}}, {});
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    bool Remove(const TKey& key) {
        const auto found = index.find(key);
        if (found == index.end())
            return false;
        Pair removed = std::move(*found->second);
        currentDictionary.erase(found->second);
        index.erase(found);
        Raise(DictionaryChangeType::Deletion, {}, {std::move(removed)});
        return true;
    }
    // Only when the key holds an equal value; the record holds the pair as given.
    bool Remove(const Pair& pair) {
        const auto found = index.find(pair.first);
        if (found == index.end() || !(found->second->second == pair.second))
            return false;
        currentDictionary.erase(found->second);
        index.erase(found);
        Raise(DictionaryChangeType::Deletion, {}, {pair});
        return true;
    }
    // Raises also when the dictionary was empty.
    void Clear() {
        std::vector<Pair> removed(std::make_move_iterator(currentDictionary.begin()),
                                  std::make_move_iterator(currentDictionary.end()));
        currentDictionary.clear();
        index.clear();
        Raise(DictionaryChangeType::Deletion, {}, std::move(removed));
    }

    std::int32_t Count() const { return static_cast<std::int32_t>(currentDictionary.size()); }
    bool IsReadOnly() const { return false; }
    std::vector<TKey> Keys() const {
        std::vector<TKey> out;
        out.reserve(currentDictionary.size());
        for (const auto& pair : currentDictionary)
            out.push_back(pair.first);
        return out;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> out;
        out.reserve(currentDictionary.size());
        for (const auto& pair : currentDictionary)
            out.push_back(pair.second);
        return out;
    }
    bool ContainsKey(const TKey& key) const { return index.contains(key); }
    bool Contains(const Pair& pair) const {
        const auto found = index.find(pair.first);
        return found != index.end() && found->second->second == pair.second;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto found = index.find(key);
        if (found == index.end())
            return false;
        value = found->second->second;
        return true;
    }
    // Throws ArgumentOutOfRangeException ("arrayIndex") for a negative index and
    // ArgumentException when the pairs do not fit from there.
    void CopyTo(std::span<Pair> array, std::int32_t arrayIndex) const {
        if (arrayIndex < 0)
            throw ArgumentOutOfRangeException("arrayIndex", "Index must be non-negative.");
        if (array.size() < static_cast<std::size_t>(arrayIndex) + currentDictionary.size())
            throw ArgumentException("Destination array is not long enough.", "array");
        std::copy(currentDictionary.begin(), currentDictionary.end(), array.begin() + arrayIndex);
    }

    const_iterator begin() const { return currentDictionary.begin(); }
    const_iterator end() const { return currentDictionary.end(); }

    SynchronizedEvent<ChangesPtr> OnDictionaryChanged;

private:
    void Append(const TKey& key, const TValue& value) {
        currentDictionary.emplace_back(key, value);
        index.emplace(key, std::prev(currentDictionary.end()));
    }

    void Raise(DictionaryChangeType type, std::vector<Pair> added, std::vector<Pair> removed) {
        OnDictionaryChanged.Invoke(
            std::make_shared<const Changes>(type, std::move(added), std::move(removed)));
    }

    std::list<Pair> currentDictionary;
    std::unordered_map<TKey, typename std::list<Pair>::iterator> index;
};

}  // namespace Extensions::ObservedList
