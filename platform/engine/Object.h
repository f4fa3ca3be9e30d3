#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Event.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;
class Runtime;

// Base of every behaviour attached to a scene object. Hooks run in this order: Awake (at once,
// also inside instantiation), OnEnable, Start (before the first frame), Update / FixedUpdate /
// LateUpdate, OnDisable, OnDestroy. Inactive objects get no hooks. Components of one size lie
// side by side in memory (see BlockPool.h).
class Component : public Trackable, public detail::PooledAllocation {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    bool started() const { return started_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    // The object's activeInHierarchy, kept here so a hook pass reads only the component.
    bool objectActive_ = true;
    // The frame hooks the component's class declares (Hook bits), known where it is added;
    // a pass calls only those that declare its hook.
    std::uint8_t hooks_ = 0;
    std::uint32_t registryIndex_ = 0;
    std::uint32_t hookIndex_[3] = {0, 0, 0};
    RoutineRecord* firstRoutine_ = nullptr;  // its unfinished routines, most recent first
};

namespace detail {
enum Hook : std::uint8_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };
// A class that declares none of the three hooks inherits Component's public ones, whose member
// pointer type names Component; a hook that cannot be named from here was declared non-public
// by the class or a base of it, so it counts as declared.
template <typename T>
constexpr bool DeclaresUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <typename T>
constexpr bool DeclaresFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}
template <typename T>
constexpr bool DeclaresLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
template <typename T>
constexpr std::uint8_t DeclaredHooks() {
    return (DeclaresUpdate<T>() ? kHookUpdate : 0) |
           (DeclaresFixedUpdate<T>() ? kHookFixedUpdate : 0) |
           (DeclaresLateUpdate<T>() ? kHookLateUpdate : 0);
}
}  // namespace detail

// The frame a transform operation works in: the world, or the node's own (local) space.
enum class Space { World = 0, Self = 1 };

class Transform : public Component {
public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Turns the node by `angle` degrees about `axis`, taken in its own space or the world's.
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    // Turns the node by Euler angles in degrees (z, then x, then y).
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);

    Transform* parent() const { return parent_; }
    // Moves the object under `newParent` (nullptr: a root of its scene).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Runtime;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
};

class GameObject : public Trackable {
public:
    // A new object, a root of the active scene (or of the scene being built).
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int value) { layer_ = value; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed_; }

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const;

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        static_cast<Component*>(raw)->hooks_ = detail::DeclaredHooks<T>();
        Attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_)
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_)
                out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (const auto& child : transform_->children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g != nullptr;
             g = g->transform_->parent_ ? &g->transform_->parent_->gameObject() : nullptr) {
            if (g->activeInHierarchy_)
                if (auto* t = g->GetComponent<T>())
                    return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Component;
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    GameObject() = default;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_)
                out.push_back(t);
        for (const auto& child : transform_->children_)
            child->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    Scene* scene_ = nullptr;
    std::size_t rootIndex_ = 0;  // its slot among its scene's roots, while it is a root
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Destruction: at the end of the frame, after `delay` game seconds, or at once.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// The object (its root) survives scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace Engine
