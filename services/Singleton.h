#pragma once

#include <fmt/format.h>

#include <mutex>
#include <string>

#include "platform/engine/Engine.h"

namespace TesmaroSystem {

// The service library's own single-instance base: the instance is found in the loaded scenes
// or created on an object of its own that survives scene loads. Once the instance has been
// destroyed (the application is quitting) it is not made again for the rest of the run.
// T names itself for the log lines with `static constexpr const char* kFullTypeName`.
template <typename T>
class Singleton : public Engine::Component {
public:
    static T* Instance() {
        State& state = RunState();
        if (state.applicationIsQuitting) {
            Engine::Log::WarningFormat(
                "[Singleton] Instance '{0}' already destroyed on application quit. Won't create "
                "again - returning null.",
                T::kFullTypeName);
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!state.instance) {
            std::vector<T*> found = Engine::FindObjectsOfType<T>();
            if (found.size() > 1) {
                Engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopening the scene might fix it.");
                state.instance = found.front();
            } else if (found.empty()) {
                Engine::GameObject* singleton =
                    Engine::GameObject::Create(std::string("(singleton) ") + T::kFullTypeName);
                state.instance = singleton->AddComponent<T>();
                Engine::DontDestroyOnLoad(singleton);
                Engine::Log::InfoFormat(
                    "[Singleton] An instance of {0} is needed in the scene, so '{1}' was created "
                    "to survive scene loads.",
                    T::kFullTypeName, singleton->name());
            } else {
                state.instance = found.front();
                Engine::Log::InfoFormat("[Singleton] Using instance already created: {0}",
                                        found.front()->gameObject().name());
            }
        }
        return state.instance.Get();
    }

    // Whether the instance has been destroyed in this run.
    static bool ApplicationIsQuitting() { return RunState().applicationIsQuitting; }

    void OnDestroy() override { RunState().applicationIsQuitting = true; }

private:
    // The statics of one run of the game.
    struct State {
        Engine::Ref<T> instance;
        bool applicationIsQuitting = false;
    };
    static State& RunState() { return Engine::Runtime::Current().template RunState<State>(); }

    static inline std::recursive_mutex _lock;
};

}  // namespace TesmaroSystem
