// Destruction: at once, or deferred to the end of the frame and applied there.
#include "platform/engine/Runtime.h"

#include <algorithm>

namespace Engine {

// Works in stages over the whole subtree, so every OnDisable in it has run before the first
// OnDestroy, and no hook meets a half-removed tree. Null and already destroyed objects are
// ignored.
void Runtime::DestroyNow(GameObject* object) {
    if (object == nullptr || object->destroyed_)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Marking everything first makes a nested DestroyNow on any of these objects, called from a
    // hook, return at once.
    for (GameObject* g : subtree)
        g->destroyed_ = true;
    for (GameObject* g : subtree) {
        for (auto& c : g->components_)
            if (!c->destroyed_)
                Disable(c.get());
    }
    for (GameObject* g : subtree) {
        g->activeInHierarchy_ = false;
        for (auto& c : g->components_)
            c->objectActive_ = false;
    }
    for (GameObject* g : subtree) {
        // Indexed with the size read anew, because OnDestroy may run code that changes the list.
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            Kill(g->components_[i].get());
        g->ReleaseLifeToken();
    }
    Bury(object);
}

// Ends one component; the destroyed_ check makes a second call harmless. A component that never
// had Awake gets no OnDestroy.
void Runtime::Kill(Component* c) {
    if (c->destroyed_)
        return;
    c->destroyed_ = true;
    StopRoutines(c);
    if (c->awakened_)
        c->OnDestroy();
    c->ReleaseLifeToken();
    // The slot is emptied, not erased, so other components' indexes stay valid and a running
    // RunHook keeps its place. CompactRegistry closes the gaps later.
    if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c) {
        registry_[c->registryIndex_] = nullptr;
        registryDirty_ = true;
    }
    for (int h = 0; h < 3; ++h) {
        auto& list = hookLists_[h];
        if (c->hookIndex_[h] < list.size() && list[c->hookIndex_[h]] == c)
            list[c->hookIndex_[h]] = nullptr;
    }
}

// Moves ownership from the parent's children or the scene's root slot to the graveyard, so
// pointers held by running code stay valid until the graveyard is cleared.
void Runtime::Bury(GameObject* object) {
    std::unique_ptr<GameObject> owned;
    if (Transform* parent = object->transform_->parent_) {
        auto& kids = parent->children_;
        for (auto it = kids.begin(); it != kids.end(); ++it) {
            if (it->get() == object) {
                owned = std::move(*it);
                kids.erase(it);
                break;
            }
        }
    } else {
        DetachRoot(object, owned);
    }
    if (owned)
        graveyard_.push_back(std::move(owned));
}

void Runtime::DestroyNow(Component* component) {
    if (component == nullptr || component->destroyed_)
        return;
    // A Transform cannot go alone: destroying it destroys its object and everything below.
    if (dynamic_cast<Transform*>(component) != nullptr) {
        DestroyNow(&component->gameObject());
        return;
    }
    Disable(component);
    Kill(component);
    auto& list = component->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Runtime::DestroyLater(GameObject* object, float delay) {
    if (object == nullptr)
        return;
    // Counts in scaled game time, with a negative delay taken as zero. A delay of 2 at time 10 is
    // due once clock.time reaches 12.
    destroys_.push_back({Ref<GameObject>(object), {}, clock.time + std::max(0.0f, delay)});
}

void Runtime::DestroyLater(Component* component, float delay) {
    if (component == nullptr)
        return;
    destroys_.push_back({{}, Ref<Component>(component), clock.time + std::max(0.0f, delay)});
}

void Runtime::ProcessDestroys(bool) {
    if (destroys_.empty())
        return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    // The list is split before anything is destroyed, so a DestroyLater called from a hook here
    // waits for the next call, even with no delay.
    for (auto& d : destroys_)
        (d.at <= clock.time ? due : later).push_back(std::move(d));
    destroys_ = std::move(later);
    for (auto& d : due) {
        if (GameObject* g = d.object.Get())
            DestroyNow(g);
        if (Component* c = d.component.Get())
            DestroyNow(c);
    }
}

}  // namespace Engine
