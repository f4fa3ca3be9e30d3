// The frame loop and its phases, the lifecycle hooks and the clock's facade (Runtime.h gives
// the order).
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"

namespace Engine {
namespace {
// The single live runtime, set by the constructor and cleared by the destructor; the Time
// functions reach their clock through it.
Runtime* g_current = nullptr;
// The clock's real time for the logger, which socket threads may call too.
std::atomic<double> g_logClock{0};
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    if (g_current != nullptr)
        throw std::logic_error("only one engine runtime may exist at a time");
    g_current = this;
    // This points into the runtime's own clock, so the destructor has to reset it.
    detail::currentFrame = &clock.frameCount;
    if (options_.randomSeed) {
        random.seed(*options_.randomSeed);
    } else {
        std::random_device entropy;
        std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
        random.seed(seed);
    }
    active_ = std::make_unique<Scene>();
    active_->name_ = "";
    // A scene load replaces only active_, so objects under this scene outlast it.
    persistent_ = std::make_unique<Scene>();
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->persistent_ = true;
    assetsFolder = options_.assetsDir.empty() ? std::string(FIGHTGAME_SOURCE_DIR) + "/assets"
                                              : options_.assetsDir;
    device.dataPath = options_.dataDir;
    if (!device.dataPath.empty()) {
        // Told at once: everything stored (the saved game, the settings, the bundle cache)
        // would fail later with causes far from this one.
        device.dataPathError = Files::PrepareWritableFolder(device.dataPath);
        if (device.dataPathError)
            Log::ErrorFormat("The data folder {0} cannot be used: {1}", device.dataPath,
                             *device.dataPathError);
        device.picturesPath = Files::Combine(device.dataPath, "Pictures");
    }
    // Needs g_current and device.dataPath to be set already, since the settings find their folder
    // through Runtime::Current().
    StoredSettings::Reload();
    g_logClock = 0;
    Log::SetClock([] { return g_logClock.load(); });
}

// Components hear of the quit while all objects still exist; then both scenes are destroyed with
// their usual hooks, and only after that are the routines and graveyards freed.
Runtime::~Runtime() {
    SendToAll([](Component& c) { c.OnApplicationQuit(); });
    Log::SetClock(nullptr);  // writes the repeats still counted
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        // Asking for the last root again each time also catches roots that a hook adds during the
        // teardown.
        while (GameObject* root = scene->LastRoot())
            DestroyNow(root);
    }
    // A coroutine handle does not own its frame, so each one has to be destroyed by hand before
    // the list is cleared.
    for (Routine::Handle h : routines_)
        h.destroy();
    routines_.clear();
    routineById_.clear();
    pendingStart_.clear();
    pendingAwake_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    // Cleared after the graveyards, so hooks and destructors run above can still call Current().
    g_current = nullptr;
    detail::currentFrame = nullptr;
}

Runtime& Runtime::Current() {
    if (g_current == nullptr)
        throw std::logic_error("no engine runtime exists");
    return *g_current;
}

bool Runtime::Exists() {
    return g_current != nullptr;
}

// Runs the whole number of frames nearest to the time asked for; the half frame also absorbs
// rounding in the sum. With frames of 0.25, 1 second gives four ticks, 0.4 gives two and 0.3 gives
// one. The frame length must be positive, or elapsed would never grow.
void Runtime::RunFor(double seconds) {
    double elapsed = 0;
    const double frame = options_.frameSeconds;
    while (elapsed + frame * 0.5 < seconds) {
        Tick(options_.frameSeconds);
        elapsed += frame;
    }
}

// The condition is tested before the first tick, so one that already holds costs no frame, and
// once more after the last tick before giving up.
bool Runtime::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    double elapsed = 0;
    while (!condition()) {
        if (elapsed >= maxSeconds)
            return false;
        Tick(options_.frameSeconds);
        elapsed += options_.frameSeconds;
    }
    return true;
}

int Runtime::AddFramePoller(std::function<void()> poller) {
    int id = nextPollerId_++;
    pollers_[id] = std::move(poller);
    return id;
}

void Runtime::RemoveFramePoller(int id) {
    pollers_.erase(id);
}

// Held until the next Tick, which runs the actions ahead of starts and hooks.
void Runtime::Post(std::function<void()> action) {
    posted_.push_back(std::move(action));
}

void Runtime::RunHook(int hook) {
    // A component added during the pass gets none in it.
    auto& list = hookLists_[hook];
    // The count is fixed up front and the list indexed, because a hook may append to it and move
    // its storage. Killed components leave null slots, and the started_ test keeps Update from
    // coming before Start.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c == nullptr || !c->started_ || !c->enabled_ || !c->objectActive_)
            continue;
        switch (hook) {
            case kUpdatePass:
                c->Update();
                break;
            case kFixedPass:
                c->FixedUpdate();
                break;
            default:
                c->LateUpdate();
                break;
        }
    }
}

void Runtime::Tick(float realSeconds) {
    clock.frameCount++;
    clock.unscaledDeltaTime = realSeconds;
    clock.unscaledTime += realSeconds;
    g_logClock = clock.unscaledTime;
    // Only the game clock is scaled: a real 0.02 at a scale of 0.5 gives a deltaTime of 0.01,
    // while the unscaled values move by 0.02.
    const double scaled = static_cast<double>(realSeconds) * clock.timeScale;
    clock.deltaTime = static_cast<float>(scaled);
    clock.time += scaled;

    if (!posted_.empty()) {
        // Taken out first, so an action that posts another one leaves it for the next frame
        // instead of growing the list being walked.
        auto actions = std::move(posted_);
        posted_.clear();
        for (auto& a : actions)
            a();
    }
    RunStarts();

    // Scaled time is saved up and spent in whole steps, so a frame may run none or several. If the
    // step were 0.02, a frame of 0.05 would run two and carry 0.01 over. The small tolerance keeps
    // a rounding error from putting off a step that is due.
    clock.fixedAccumulator += scaled;
    constexpr double step = Time::kFixedStep;
    while (clock.fixedAccumulator >= step - 1e-9) {
        clock.fixedAccumulator -= step;
        clock.fixedTime += step;
        clock.inFixedStep = true;
        RunHook(kFixedPass);
        if (waitingFixed > 0)
            ResumeRoutines(RoutinePass::FixedStep);
        clock.inFixedStep = false;
    }

    if (!pollers_.empty()) {
        // Walks a copy so that pollers may add or remove entries. One removed by an earlier poller
        // is skipped, and one added now first runs in the next frame.
        for (auto& [id, poller] : std::map<int, std::function<void()>>(pollers_)) {
            if (pollers_.count(id))
                poller();
        }
    }

    RunHook(kUpdatePass);
    // Ordinary waits resume between Update and LateUpdate, so LateUpdate sees what both have done.
    ResumeRoutines(RoutinePass::Frame);
    RunHook(kLatePass);
    if (waitingEndOfFrame > 0)
        ResumeRoutines(RoutinePass::EndOfFrame);
    CompactRoutines();
    ProcessDestroys(true);
    if (pendingLoad_)
        LoadPendingScene();
    // pendingStart_ holds plain pointers, so destroyed components must leave it before the
    // graveyards free them.
    std::erase_if(pendingStart_, [](Component* c) { return c->IsDestroyed(); });
    graveyard_.clear();
    componentGraveyard_.clear();
    // The slot lists are closed up only here, after the hook passes, because those walk them by
    // index.
    CompactRegistry();
    CompactRoots(*active_);
    CompactRoots(*persistent_);
}

void Runtime::RunStarts() {
    if (pendingStart_.empty())
        return;
    std::vector<Component*> waiting;
    // The size is read on each turn, so a component queued by another's Start is started in the
    // same pass. Those disabled, inactive or not yet awake are kept in order for a later frame.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_)
            continue;
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy_ || !c->awakened_) {
            waiting.push_back(c);
            continue;
        }
        c->startQueued_ = false;
        c->started_ = true;
        c->Start();
    }
    pendingStart_ = std::move(waiting);
    for (Component* c : pendingStart_)
        c->startQueued_ = true;
}

// The stored indexes let Kill find a component's slots without a search. A component without a
// hook's bit is left out of that pass altogether.
void Runtime::Register(Component* component) {
    component->registryIndex_ = static_cast<std::uint32_t>(registry_.size());
    registry_.push_back(component);
    static constexpr std::uint8_t kBits[3] = {detail::kHookUpdate, detail::kHookFixedUpdate,
                                              detail::kHookLateUpdate};
    for (int h = 0; h < 3; ++h) {
        if (component->hooks_ & kBits[h]) {
            component->hookIndex_[h] = static_cast<std::uint32_t>(hookLists_[h].size());
            hookLists_[h].push_back(component);
        }
    }
}

void Runtime::CompactRegistry() {
    if (!registryDirty_)
        return;
    // Erasing keeps the order of the rest but shifts them, so every stored index is written again.
    std::erase(registry_, nullptr);
    for (std::size_t i = 0; i < registry_.size(); ++i)
        registry_[i]->registryIndex_ = static_cast<std::uint32_t>(i);
    for (int h = 0; h < 3; ++h) {
        auto& list = hookLists_[h];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->hookIndex_[h] = static_cast<std::uint32_t>(i);
    }
    registryDirty_ = false;
}

// Builds may nest; only the end of the outermost one wakes the waiting components.
void Runtime::EndBuild() {
    if (--buildDepth_ > 0)
        return;
    FlushAwake();
}

void Runtime::FlushAwake() {
    // Awake may create more components, so batches are taken until none are left. Those on
    // inactive objects are dropped here and get their Awake through OnActivated.
    while (!pendingAwake_.empty()) {
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (Component* c : batch)
            if (!c->destroyed_ && c->gameObject_->activeInHierarchy_)
                AwakeAndEnable(c);
    }
}

// Awake comes once, even for a disabled component; OnEnable follows only if it is enabled.
// enableCalled_ pairs each OnEnable with one OnDisable, and startQueued_ prevents a second entry
// in the start queue.
void Runtime::AwakeAndEnable(Component* c) {
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy_)
        return;
    if (!c->awakened_) {
        c->awakened_ = true;
        c->Awake();
        // Awake may have destroyed the component or deactivated its object, in which case OnEnable
        // must not follow.
        if (c->destroyed_ || !c->gameObject_->activeInHierarchy_)
            return;
    }
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
        if (!c->started_ && !c->startQueued_ && !c->destroyed_) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
    }
}

void Runtime::OnActivated(Component* c) {
    if (Building() && !c->awakened_)
        return;  // the build's flush wakes it
    AwakeAndEnable(c);
}

void Runtime::OnDeactivated(Component* c) {
    Disable(c);
}

// OnDisable runs only to match an earlier OnEnable, but routines are stopped either way.
void Runtime::Disable(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    StopRoutines(c);
}

void Runtime::SendToAll(const std::function<void(Component&)>& hook) {
    // A hook may register or kill components, so a copy is walked; the destroyed_ test then passes
    // over those killed by an earlier call.
    auto snapshot = registry_;
    for (Component* c : snapshot) {
        if (c == nullptr || c->destroyed_ || !c->awakened_)
            continue;
        if (!c->gameObject_->activeInHierarchy_)
            continue;
        hook(*c);
    }
}

// ---------------------------------------------------------------------------------------------
// Time

namespace {
Runtime::Clock& C() {
    return Runtime::Current().clock;
}
}  // namespace

float Time::deltaTime() {
    // Code called from a fixed step gets the step length, so the same movement code works in both
    // kinds of update.
    return C().inFixedStep ? kFixedStep : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(C().time);
}
float Time::timeSinceLevelLoad() {
    return static_cast<float>(C().time - C().sceneLoadTime);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::realtimeSinceStartup() {
    // The sum of the tick lengths, not a reading of the system clock, so it stays the same
    // throughout a frame.
    return static_cast<float>(C().unscaledTime);
}
double Time::timeAsDouble() {
    return C().time;
}
double Time::realtimeAsDouble() {
    return C().unscaledTime;
}
float Time::fixedDeltaTime() {
    return kFixedStep;
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Zero stops game time and with it the fixed steps, while unscaled time runs on. Negative
    // values become zero, so time cannot run backwards.
    C().timeScale = std::max(0.0f, scale);
}
std::int64_t Time::frameCount() {
    return C().frameCount;
}

}  // namespace Engine
