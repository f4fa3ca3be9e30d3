#pragma once

// The frame. Tick(realSeconds) runs, in this order:
//  1. Clock: frame count + 1; real time + realSeconds; game time + realSeconds * timeScale.
//  2. The actions handed to Post since the last frame (those they post wait for the next one).
//  3. Start hooks of the queued components that are now enabled, active and awake, also of
//     those queued by these hooks; the others stay queued.
//  4. Fixed steps, one per whole 0.02 s of game time gathered (none at time scale 0), each:
//     the fixed-step hooks, then the routines waiting for the next fixed step.
//  5. The frame pollers (network delivery and the like), in the order they were added.
//  6. Frame hooks.
//  7. Routines whose wait is over, in the order they were started: next frame, game seconds,
//     real seconds, a condition (first checked the frame after the wait began), the end of
//     another routine.
//  8. Late hooks.
//  9. Routines waiting for the end of the frame. Finished routines are then freed.
// 10. Deferred destroys (Destroy) whose delay in game time has run out, each applied as
//     DestroyImmediate is; a destroy asked for from here on waits for the next frame.
// 11. The scene load asked for last (SceneManager::LoadScene), if any: the active scene's
//     objects are destroyed (the persistent scene's stay), the new scene is built, its
//     creation and enable hooks run once it is complete, then sceneLoaded is raised. Its start
//     hooks come in the next frame's step 3; a load asked for during this step waits for the
//     next frame.
// 12. Destroyed objects and components are freed.
// Hooks of steps 4, 6 and 8 go, in the order the components were added, to those that have
// started and are enabled and active; a component added during a pass gets none in it. Each
// routine pass drops the routines whose owner is gone. Outside the steps: creation and enable
// hooks run when a component is added or activated (while a scene or a template is being
// built, once it is complete); a routine runs at once up to its first wait; DestroyImmediate
// applies at once; destroying a component or deactivating its object stops its routines.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace Engine {

struct RuntimeOptions {
    std::string dataDir;    // persistent data folder; created on demand
    std::string assetsDir;  // empty: the source tree's assets/
    float frameSeconds = 1.0f / 60.0f;
    // The engine's random source starts from this seed; empty: from the system's entropy, so
    // that what must differ between installs (a user id) does.
    std::optional<std::uint32_t> randomSeed;
};

// The engine: scenes, objects, the frame loop and the simulated clock. One exists at a time;
// the static facades (Time, SceneManager, Resources, ...) reach the current one.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // One frame of `realSeconds` of the clock.
    void Tick(float realSeconds);
    void Tick() { Tick(options_.frameSeconds); }
    // Frames of the configured length until `seconds` of clock time have passed.
    void RunFor(double seconds);
    // Frames until the condition holds or `maxSeconds` of clock time pass; true if it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    float FrameSeconds() const { return options_.frameSeconds; }

    // Called once a frame before the frame hooks (network delivery and the like).
    int AddFramePoller(std::function<void()> poller);
    void RemoveFramePoller(int id);
    // Runs on the main thread at the start of the next frame.
    void Post(std::function<void()> action);

    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : registry_)
            if (c != nullptr)
                if (auto* t = dynamic_cast<T*>(c);
                    t != nullptr && c->gameObject().activeInHierarchy())
                    out.push_back(t);
        return out;
    }
    template <typename T>
    T* FindObjectOfType() const {
        for (Component* c : registry_)
            if (c != nullptr)
                if (auto* t = dynamic_cast<T*>(c);
                    t != nullptr && c->gameObject().activeInHierarchy())
                    return t;
        return nullptr;
    }
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Every live root object of the loaded scenes (persistent ones included), in scene order.
    std::vector<GameObject*> AllRoots() const;

    // Called by the facades and the object layer.
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    Scene* BuildTarget() { return building_ != nullptr ? building_ : active_.get(); }
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }
    void Register(Component* component);
    void OnActivated(Component* component);
    void OnDeactivated(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void DestroyLater(GameObject* object, float delay);
    void DestroyLater(Component* component, float delay);
    void MoveToPersistent(GameObject* root);
    void DetachRoot(GameObject* root, std::unique_ptr<GameObject>& out);
    void AddRoot(Scene* scene, std::unique_ptr<GameObject> root);

    RoutineHandle StartRoutine(Component* owner, Routine routine);
    RoutineHandle StartRoutine(Component* owner, Routine::Handle handle);
    void StopRoutine(std::uint64_t id);
    void StopRoutines(Component* owner);
    bool RoutineRunning(std::uint64_t id) const;

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder, int buildIndex);
    bool HasScene(const std::string& name) const;
    void RequestLoad(const std::string& name);
    void RequestLoad(int buildIndex);
    int SceneCount() const { return static_cast<int>(sceneOrder_.size()); }
    Event<const Scene&> sceneLoaded;

    // Resources.
    std::map<std::string, ObjectTemplate> templates;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
    std::string assetsFolder;

    // Time.
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0;
        double sceneLoadTime = 0;  // game time when the active scene was loaded
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        std::int64_t frameCount = 0;
        bool inFixedStep = false;
        double fixedAccumulator = 0;
    } clock;

    // Application and device state.
    struct Device {
        std::string dataPath;
        std::optional<std::string> dataPathError;  // why the data folder cannot be used
        std::string picturesPath;
        std::string identifier = "net.fightgame.app";
        RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
        NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        std::vector<std::string> openedUrls;
        bool quitRequested = false;
        bool paused = false;
        int width = 1920, height = 1080;
        ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    } device;

    std::mt19937 random;

    // Stored settings (loaded from the data folder at start).
    struct Settings {
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
        std::map<std::string, std::string> strings;
    } settings;

    void SendToAll(const std::function<void(Component&)>& hook);

    // Routines waiting for a fixed step or the end of the frame (those passes are skipped
    // when none wait).
    int waitingFixed = 0;
    int waitingEndOfFrame = 0;

    // State that lives exactly as long as this runtime, made on first use: what a static field
    // would hold in a process that runs the game once (singleton bookkeeping, platform stand-ins).
    template <typename T>
    T& RunState() {
        auto& slot = runState_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at = 0;
    };

    // The routine passes of a frame (see the top of this file).
    enum class RoutinePass { Frame, FixedStep, EndOfFrame };

    enum HookPass { kUpdatePass = 0, kFixedPass = 1, kLatePass = 2 };
    void RunHook(int hook);
    void FlushAwake();
    void AwakeAndEnable(Component* c);
    void RunStarts();
    void ResumeRoutines(RoutinePass pass);
    void Resume(Routine::Handle handle);
    void Finish(Routine::Handle handle);
    void CompactRoutines();
    void ProcessDestroys(bool endOfFrame);
    void CompactRegistry();
    static void CompactRoots(Scene& scene);
    void LoadPendingScene();
    void Disable(Component* c);
    void Kill(GameObject* object);
    void Kill(Component* component);
    void Bury(GameObject* object);
    static void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);

    RuntimeOptions options_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    int buildDepth_ = 0;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> registry_;
    // Per hook, in the order the components were added: those whose class declares it.
    std::vector<Component*> hookLists_[3];
    bool registryDirty_ = false;
    // Started routines in the order they were started; what a pass reads is in their promise.
    std::vector<Routine::Handle> routines_;
    // The rest of their bookkeeping, by id (the nodes stay put, so promises and owners point
    // at their records).
    std::unordered_map<std::uint64_t, RoutineRecord> routineById_;
    std::uint64_t nextRoutineId_ = 1;
    bool routinesFinished_ = false;
    std::vector<PendingDestroy> destroys_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::map<int, std::function<void()>> pollers_;
    int nextPollerId_ = 1;
    std::vector<std::function<void()>> posted_;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> sceneOrder_;
    std::optional<int> pendingLoad_;
    std::map<std::type_index, std::shared_ptr<void>> runState_;
    friend class Component;
    friend class GameObject;
};

// Searches over the active objects of the loaded scenes, in creation order.
template <typename T>
T* FindObjectOfType() {
    return Runtime::Current().FindObjectOfType<T>();
}
template <typename T>
std::vector<T*> FindObjectsOfType() {
    return Runtime::Current().FindObjectsOfType<T>();
}

}  // namespace Engine
