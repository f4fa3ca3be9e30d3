#pragma once

#include <atomic>
#include <concepts>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/TemplateAttribute.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

class SingletonTestAccess;

// Keeps, for every manager class in use, the way to forget its once-per-run state. Only the
// tests reach it: a game run never needs it.
class SingletonRegistry {
private:
    template <typename T>
    friend class Singleton;
    friend class SingletonTestAccess;
    static void Add(void (*reset)());
    static void ResetAll();
};

// Base of the game's long-lived managers: one shared instance per class `T`, found among the
// active objects of the loaded scenes or built from the object template `T::Template` names.
// `T` also spells its own name for messages: `static constexpr const char* TypeName = "...";`.
template <typename T>
class Singleton : public Engine::Component {
public:
    // The shared instance; nullptr once a persistent one has been destroyed (the game is ending)
    // or when it can be neither found nor built. Use it at once; do not keep it.
    static T* Instance();

protected:
    Singleton() = default;
    // Overrides must call this one.
    void OnDestroy() override;

private:
    friend class SingletonTestAccess;
    static T* Create();
    static void ResetState() {
        applicationIsQuitting = false;
        instance.Reset();
    }

    static inline std::atomic<bool> applicationIsQuitting{false};
    static inline Engine::Ref<T> instance;
    static inline std::recursive_mutex lockObject;
};

template <typename T>
T* Singleton<T>::Instance() {
    static_assert(std::is_base_of_v<Singleton<T>, T>, "T must derive from Singleton<T>");
    static_assert(
        requires {
            { T::TypeName } -> std::convertible_to<const char*>;
        },
        "T must spell its name: static constexpr const char* TypeName");

    if (applicationIsQuitting)
        return nullptr;
    [[maybe_unused]] static const bool registered = (SingletonRegistry::Add(&ResetState), true);

    // Recursive: a manager's own creation code may read its accessor while we build it.
    std::lock_guard<std::recursive_mutex> lock(lockObject);
    if (instance)
        return instance.Get();

    const std::vector<T*> found = Engine::FindObjectsOfType<T>();
    if (found.empty())
        return Create();

    instance = found.front();
    if (found.size() > 1) {
        Engine::Log::WarningFormat(
            "Se ha encontrado más de una instancia del Singleton de tipo {0} a la vez. "
            "Manteniendo la primera y destruyendo las demás.",
            T::TypeName);
        std::vector<Engine::Ref<T>> extras(found.begin() + 1, found.end());
        for (auto it = extras.rbegin(); it != extras.rend(); ++it)
            if (T* extra = it->Get())
                Engine::DestroyImmediate(&extra->gameObject());
    }
    return instance.Get();
}

template <typename T>
T* Singleton<T>::Create() {
    if constexpr (!HasTemplateAttribute<T>) {
        Engine::Log::ErrorFormat("Prefab attribute is not defined for Singleton of type {0}.",
                                 T::TypeName);
        return nullptr;
    } else {
        const TemplateAttribute& attribute = T::Template;
        if (attribute.Name.empty()) {
            Engine::Log::ErrorFormat(
                "Prefab attribute has an empty name for Singleton of type {0}.", T::TypeName);
            return nullptr;
        }
        const std::string name(attribute.Name);
        Engine::GameObject* root =
            Engine::Resources::HasTemplate(name) ? Engine::Resources::Instantiate(name) : nullptr;
        if (root == nullptr) {
            Engine::Log::ErrorFormat(
                "Unable to find a prefab named {0} in the resources folder, for Singleton of type "
                "{1}",
                name, T::TypeName);
            return nullptr;
        }
        root->SetName(name);
        T* component = root->GetComponent<T>();
        if (component == nullptr) {
            Engine::Log::WarningFormat(
                "No había un componente de tipo {0} en el Prefab {1}. Creando uno.", T::TypeName,
                name);
            component = root->AddComponent<T>();
        }
        instance = component;
        if (attribute.Persistent)
            Engine::DontDestroyOnLoad(&component->gameObject());
        return instance.Get();
    }
}

template <typename T>
void Singleton<T>::OnDestroy() {
    if (instance.Get() != static_cast<T*>(this))
        return;
    // Only the end of the run destroys a persistent manager; from then on nobody may rebuild it.
    if constexpr (HasTemplateAttribute<T>) {
        if (T::Template.Persistent)
            applicationIsQuitting = true;
    } else {
        applicationIsQuitting = true;
    }
}
