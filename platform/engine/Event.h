/*
 * Keeps an ordered list of handlers and calls them one after another when the event is raised.
 * Each way of adding ends in a shared Entry that holds the call and what identifies it: a receiver
 * with a member function, a function pointer, or a number. Removal finds entries by that identity,
 * marks them and takes them out of the list. Invoke walks a copy of the list, so handlers may add
 * or remove others meanwhile, and the mark is what tells the copy about removals. Nothing here
 * locks, so callers must not raise and change one event from different threads at once.
 */
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Lifetime.h"

namespace Engine {

using HandlerId = std::uint64_t;

// A multicast callback. Handlers bound to a receiver and a member function can be removed by
// the same pair, so "remove, then add" never attaches twice. A handler whose receiver (a
// Trackable, such as a component) is gone is skipped. Handlers removed while the event is raised
// do not run; handlers added while it is raised run from the next raise.
template <typename... Args>
class Event {
public:
    Event() = default;
    // A copied list would share its entries with the first, so removing a handler from one event
    // would mark it removed for both.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <typename T, typename R>
    void Add(T* receiver, R (T::*method)(Args...)) {
        AddBound(receiver, method);
    }
    template <typename T, typename Base, typename R>
    requires(std::is_base_of_v<Base, T> &&
             !std::is_same_v<Base, T>) void Add(T* receiver, R (Base::*method)(Args...)) {
        // The cast may shift the address when the base is not at the start of T. Remove casts the
        // same way, so both compare the same receiver address.
        AddBound(static_cast<Base*>(receiver), method);
    }

    template <typename T, typename R>
    void Remove(T* receiver, R (T::*method)(Args...)) {
        RemoveBound(receiver, method);
    }
    template <typename T, typename Base, typename R>
    requires(std::is_base_of_v<Base, T> &&
             !std::is_same_v<Base, T>) void Remove(T* receiver, R (Base::*method)(Args...)) {
        RemoveBound(static_cast<Base*>(receiver), method);
    }

    // A free function: removable by the same pointer.
    void Add(void (*function)(Args...)) {
        Remove(function);
        auto entry = std::make_shared<Entry>();
        entry->key = reinterpret_cast<const void*>(function);
        entry->call = [function](Args... args) { function(std::forward<Args>(args)...); };
        entries_.push_back(std::move(entry));
    }
    void Remove(void (*function)(Args...)) {
        RemoveIf([&](const Entry& e) {
            return e.receiver == nullptr && e.key == reinterpret_cast<const void*>(function);
        });
    }
    bool Contains(void (*function)(Args...)) const {
        for (const auto& e : entries_)
            if (e->receiver == nullptr && e->key == reinterpret_cast<const void*>(function))
                return true;
        return false;
    }

    // Any callable; removable by the returned id. An optional owner makes it skip once gone.
    HandlerId Add(std::function<void(Args...)> callable, const Trackable* owner = nullptr) {
        auto entry = std::make_shared<Entry>();
        // Numbers start at 1; entries of the other kinds keep id 0. Adding an equal callable twice
        // gives two entries with two ids.
        entry->id = ++lastId_;
        entry->call = std::move(callable);
        if (owner != nullptr) {
            entry->alive = owner->LifeToken();
            entry->tracked = true;
        }
        entries_.push_back(std::move(entry));
        return lastId_;
    }
    void Remove(HandlerId id) {
        RemoveIf([&](const Entry& e) { return e.id == id; });
    }

    void Clear() {
        // A raise in progress holds its own copy of the list, so emptying the list alone would not
        // stop the remaining handlers.
        for (auto& e : entries_)
            e->removed = true;
        entries_.clear();
    }

    bool Empty() const { return entries_.empty(); }
    // Includes handlers whose receiver is gone: Invoke skips them but does not erase them.
    std::size_t Count() const { return entries_.size(); }

    template <typename T, typename R>
    bool Contains(T* receiver, R (T::*method)(Args...)) const {
        MethodKey key = KeyOf(method);
        for (const auto& e : entries_)
            if (e->receiver == static_cast<const void*>(receiver) && e->method == key)
                return true;
        return false;
    }

    void Invoke(Args... args) {
        if (entries_.empty())
            return;
        // Copies the pointers, not the entries, so a mark set by a handler shows here too. With
        // handlers A, B and C, if A removes B and adds D, this raise runs A and C, the next one A,
        // C and D.
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->removed)
                continue;
            if (e->tracked && e->alive.expired())
                continue;
            // The arguments are not forwarded: the first handler could move a value away and leave
            // the later ones an empty one.
            e->call(args...);
        }
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        HandlerId id = 0;
        const void* receiver = nullptr;
        const void* key = nullptr;
        MethodKey method{};
        // An empty `alive` counts as expired, so this flag tells a handler that never had an owner
        // from one whose owner is gone.
        bool tracked = false;
        bool removed = false;
        std::weak_ptr<const void> alive;
        std::function<void(Args...)> call;
    };

    template <typename M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        // Zero-filled, so that bytes a smaller member pointer does not cover compare equal.
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <typename T, typename R>
    void AddBound(T* receiver, R (T::*method)(Args...)) {
        // Adding a pair that is already attached therefore moves it to the end of the calling
        // order.
        RemoveBound(receiver, method);
        auto entry = std::make_shared<Entry>();
        entry->receiver = static_cast<const void*>(receiver);
        entry->method = KeyOf(method);
        if constexpr (std::is_base_of_v<Trackable, T>) {
            entry->alive = static_cast<const Trackable*>(receiver)->LifeToken();
            entry->tracked = true;
        }
        entry->call = [receiver, method](Args... args) {
            (receiver->*method)(std::forward<Args>(args)...);
        };
        entries_.push_back(std::move(entry));
    }

    template <typename T, typename R>
    void RemoveBound(T* receiver, R (T::*method)(Args...)) {
        MethodKey key = KeyOf(method);
        RemoveIf([&](const Entry& e) {
            return e.receiver == static_cast<const void*>(receiver) && e.method == key;
        });
    }

    template <typename Pred>
    void RemoveIf(Pred pred) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (pred(**it)) {
                (*it)->removed = true;
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    HandlerId lastId_ = 0;
};

}  // namespace Engine
