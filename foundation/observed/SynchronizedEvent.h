/*
 * Keeps an ordered list of shared handler entries under one mutex and calls them without holding
 * it. Adding builds the entry first and then takes the lock to link it in; both ways of removing
 * end in RemoveLocked, which flags an entry and erases it. Invoke copies the list under the lock
 * and then relies on the flag and the lifetime token in each entry, since the list may have
 * changed by then.
 */
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Lifetime.h"

namespace Extensions::ObservedList {

// A multicast event whose handlers may be added and removed from any thread, also while it is
// raised. A raise calls the handlers attached when it began, outside the lock, so a handler may
// subscribe or unsubscribe; one removed meanwhile is skipped. Handlers bound to a receiver and a
// member function are removed by the same pair (adding the pair again replaces it); a receiver
// that is a Trackable is skipped once gone.
template <typename... Args>
class SynchronizedEvent {
public:
    SynchronizedEvent() = default;
    SynchronizedEvent(const SynchronizedEvent&) = delete;
    SynchronizedEvent& operator=(const SynchronizedEvent&) = delete;

    ::Engine::HandlerId Add(std::function<void(Args...)> callable,
                            const ::Engine::Trackable* owner = nullptr) {
        auto entry = std::make_shared<Entry>();
        entry->call = std::move(callable);
        if (owner != nullptr) {
            entry->alive = owner->LifeToken();
            entry->tracked = true;
        }
        std::lock_guard lock(mutex_);
        // Ids are given out under the lock and start at 1; entries bound to a receiver and method
        // keep 0.
        entry->id = ++lastId_;
        entries_.push_back(entry);
        return entry->id;
    }

    void Remove(::Engine::HandlerId id) {
        RemoveIf([&](const Entry& e) { return e.id == id; });
    }

    template <typename T, typename R>
    void Add(T* receiver, R (T::*method)(Args...)) {
        auto entry = std::make_shared<Entry>();
        entry->receiver = static_cast<const void*>(receiver);
        entry->method = KeyOf(method);
        if constexpr (std::is_base_of_v<::Engine::Trackable, T>) {
            entry->alive = static_cast<const ::Engine::Trackable*>(receiver)->LifeToken();
            entry->tracked = true;
        }
        entry->call = [receiver, method](Args... args) {
            (receiver->*method)(std::forward<Args>(args)...);
        };
        std::lock_guard lock(mutex_);
        // The old entry goes and the new one is appended under one lock, so no snapshot holds both
        // or neither; the replaced handler moves to the end of the order. RemoveIf would lock the
        // mutex a second time here.
        RemoveLocked([&](const Entry& e) { return Matches(e, receiver, method); });
        entries_.push_back(std::move(entry));
    }

    template <typename T, typename R>
    void Remove(T* receiver, R (T::*method)(Args...)) {
        RemoveIf([&](const Entry& e) { return Matches(e, receiver, method); });
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    void Invoke(Args... args) {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            // Copying the shared pointers keeps each entry alive even if a handler removes itself
            // while running.
            snapshot = entries_;
        }
        for (const auto& e : snapshot) {
            if (e->removed.load())
                continue;
            if (e->tracked && e->alive.expired())
                continue;
            // The arguments are passed as lvalues, not forwarded, because each handler must get
            // them intact; an exception from one ends the raise before the later ones run.
            e->call(args...);
        }
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        ::Engine::HandlerId id = 0;
        const void* receiver = nullptr;
        MethodKey method{};
        // Needed because a default weak_ptr also reports expired: without it, handlers added with
        // no owner would be skipped in every raise.
        bool tracked = false;
        std::atomic<bool> removed{false};
        std::weak_ptr<const void> alive;
        std::function<void(Args...)> call;
    };

    template <typename M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        // Zeroed first, so that when a member pointer is smaller than the key the spare bytes
        // compare equal.
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <typename T, typename R>
    static bool Matches(const Entry& e, T* receiver, R (T::*method)(Args...)) {
        return e.receiver == static_cast<const void*>(receiver) && e.method == KeyOf(method);
    }

    template <typename Pred>
    void RemoveIf(Pred pred) {
        std::lock_guard lock(mutex_);
        RemoveLocked(pred);
    }

    template <typename Pred>
    void RemoveLocked(Pred pred) {
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
            if (!pred(*e))
                return false;
            e->removed.store(true);
            return true;
        });
    }

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
    ::Engine::HandlerId lastId_ = 0;
};

}  // namespace Extensions::ObservedList
