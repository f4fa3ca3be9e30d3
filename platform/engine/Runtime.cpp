/*
 * Drives a simulated game engine frame by frame: it owns the scenes and the clock and decides when
 * component hooks, routines, destroys and scene loads run. Tick is the centre, and most other
 * calls just queue work or set flags that it acts on at a fixed point. Components are reached
 * through raw pointers in registry_ and the pending lists, while destroyed objects wait in the
 * graveyards, so those pointers stay readable until the frame's cleanup. Cleanup therefore has to
 * drop the raw pointers before it empties the graveyards. The static Time and SceneManager calls
 * forward to the single current runtime.
 */
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"

namespace Engine {
namespace {
// Set early in the constructor and cleared as the destructor's last step, so hooks that run during
// shutdown can still use Current().
Runtime* g_current = nullptr;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Runtime

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    if (g_current != nullptr)
        throw std::logic_error("only one engine runtime may exist at a time");
    g_current = this;
    if (options_.randomSeed) {
        random.seed(*options_.randomSeed);
    } else {
        std::random_device entropy;
        std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
        random.seed(seed);
    }
    active_ = std::make_unique<Scene>();
    active_->name_ = "";
    persistent_ = std::make_unique<Scene>();
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->persistent_ = true;
    assetsFolder = options_.assetsDir.empty() ? std::string(FIGHTGAME_SOURCE_DIR) + "/assets"
                                              : options_.assetsDir;
    device.dataPath = options_.dataDir;
    if (!device.dataPath.empty()) {
        Files::CreateDirectory(device.dataPath);
        device.picturesPath = Files::Combine(device.dataPath, "Pictures");
    }
    // Settings are read from the data folder, so device.dataPath has to be filled in before this
    // call.
    StoredSettings::Reload();
}

Runtime::~Runtime() {
    SendToAll([](Component& c) { c.OnApplicationQuit(); });
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        // DestroyNow detaches the root from roots_ through Bury, which is what makes this loop
        // advance. Taking the last element each time also picks up roots that a destroy hook adds
        // meanwhile.
        while (!scene->roots_.empty()) {
            GameObject* root = scene->roots_.back().get();
            DestroyNow(root);
        }
    }
    // Stopping a routine merely marks it finished, so the coroutine frames still held here have to
    // be destroyed by hand.
    for (auto& r : routines_)
        if (r->handle)
            r->handle.destroy();
    routines_.clear();
    pendingStart_.clear();
    pendingAwake_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (g_current == nullptr)
        throw std::logic_error("no engine runtime exists");
    return *g_current;
}

bool Runtime::Exists() {
    return g_current != nullptr;
}

void Runtime::RunFor(double seconds) {
    double elapsed = 0;
    const double frame = options_.frameSeconds;
    // The half-frame margin rounds to the nearest whole number of frames and absorbs rounding in
    // elapsed. With frames of 1/60 s, 0.1 s gives 6 frames: after 5, 0.083 + 0.008 is below 0.1,
    // and after 6 it is not. Zero seconds runs no frame.
    while (elapsed + frame * 0.5 < seconds) {
        Tick(options_.frameSeconds);
        elapsed += frame;
    }
}

bool Runtime::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    double elapsed = 0;
    // The condition is tested before the first frame and again after the last one, so a condition
    // that already holds costs no frame, and one met by the final frame still returns true.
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

void Runtime::Post(std::function<void()> action) {
    posted_.push_back(std::move(action));
}

namespace {
// Tests a wait in the pass after the frame hooks. A NextFrame wait with frame 10 is not ready
// while frameCount is 10 and becomes ready at 11. GameSeconds stands still at time scale 0 while
// RealSeconds goes on. Fixed-step and end-of-frame waits reach the default branch, because their
// own passes resume them.
bool ReadyOnFrame(const WaitState& w, const Runtime::Clock& c) {
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return c.frameCount > w.frame;
        case WaitKind::GameSeconds:
            return c.time >= w.until;
        case WaitKind::RealSeconds:
            return c.unscaledTime >= w.until;
        case WaitKind::Until:
            // The frame test comes first so that the condition is not called in the frame the wait
            // began. An empty condition is never ready.
            return c.frameCount > w.frame && w.condition && w.condition();
        case WaitKind::Routine:
            // RoutineRunning is false for an unknown id, so waiting on a routine that has already
            // been freed ends at once.
            return !Runtime::Current().RoutineRunning(w.routine);
        default:
            return false;
    }
}
bool ReadyOnFixed(const WaitState& w, const Runtime::Clock&) {
    return w.kind == WaitKind::FixedStep;
}
bool ReadyAtEnd(const WaitState& w, const Runtime::Clock&) {
    return w.kind == WaitKind::EndOfFrame;
}

bool Eligible(const Component* c) {
    return c != nullptr && c->started() && c->enabled() && c->gameObject().activeInHierarchy();
}
}  // namespace

void Runtime::Tick(float realSeconds) {
    clock.frameCount++;
    clock.unscaledDeltaTime = realSeconds;
    clock.unscaledTime += realSeconds;
    // Scaling is done in double and narrowed just for deltaTime, so game time does not gather
    // float rounding. At time scale 0.5, a frame of 0.02 s adds 0.01 s.
    const double scaled = static_cast<double>(realSeconds) * clock.timeScale;
    clock.deltaTime = static_cast<float>(scaled);
    clock.time += scaled;

    if (!posted_.empty()) {
        // The list is moved out first because an action may call Post, which would grow the vector
        // being looped over.
        auto actions = std::move(posted_);
        posted_.clear();
        for (auto& a : actions)
            a();
    }
    RunStarts();

    clock.fixedAccumulator += scaled;
    constexpr double step = Time::kFixedStep;
    // The tolerance lets a step run when rounding leaves the sum a hair short. With 1/60 s frames
    // and 0.02 s steps, frame 1 gathers 0.0167 and runs none, frame 2 reaches 0.0333, runs one and
    // keeps 0.0133. Six frames make five steps.
    while (clock.fixedAccumulator >= step - 1e-9) {
        clock.fixedAccumulator -= step;
        clock.fixedTime += step;
        // While this is set, Time::deltaTime returns the fixed step, for the hooks and for the
        // routines resumed below.
        clock.inFixedStep = true;
        // The count is taken once and the loop goes by index, because a hook may add components
        // and reallocate registry_. Kill sets a slot to null instead of erasing it, so the indexes
        // hold until CompactRegistry at the end of the frame.
        const std::size_t n = registry_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = registry_[i]; Eligible(c))
                c->FixedUpdate();
        if (waitingFixed > 0)
            ResumeRoutines(&ReadyOnFixed);
        clock.inFixedStep = false;
    }

    // Looping over a copy lets a poller add or remove pollers, itself included. The check against
    // the live map skips one removed earlier in this pass, and one added now first runs next
    // frame.
    for (auto& [id, poller] : std::map<int, std::function<void()>>(pollers_)) {
        if (pollers_.count(id))
            poller();
    }

    {
        const std::size_t n = registry_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = registry_[i]; Eligible(c))
                c->Update();
    }
    ResumeRoutines(&ReadyOnFrame);
    {
        const std::size_t n = registry_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = registry_[i]; Eligible(c))
                c->LateUpdate();
    }
    if (waitingEndOfFrame > 0)
        ResumeRoutines(&ReadyAtEnd);
    // Freeing waits until the frame's three routine passes are over, because they walk routines_
    // by index and hold references to its records.
    CompactRoutines();
    ProcessDestroys(true);
    if (pendingLoad_)
        LoadPendingScene();
    // Must come before the graveyards are cleared: pendingStart_ holds raw pointers, and
    // IsDestroyed reads the component itself.
    std::erase_if(pendingStart_, [](Component* c) { return c->IsDestroyed(); });
    graveyard_.clear();
    componentGraveyard_.clear();
    CompactRegistry();
}

void Runtime::RunStarts() {
    if (pendingStart_.empty())
        return;
    std::vector<Component*> waiting;
    // The size is read again on each turn, so components queued by a Start hook are handled in
    // this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_)
            continue;
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy_ || !c->awakened_) {
            // startQueued_ stays true for these, which keeps AwakeAndEnable from queueing them a
            // second time when they are enabled again.
            waiting.push_back(c);
            continue;
        }
        c->startQueued_ = false;
        // Set before the call, so a Start hook that disables and re-enables its component does not
        // queue another Start.
        c->started_ = true;
        c->Start();
    }
    pendingStart_ = std::move(waiting);
    for (Component* c : pendingStart_)
        c->startQueued_ = true;
}

void Runtime::ResumeRoutines(bool (*ready)(const WaitState&, const Clock&)) {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Records sit behind unique_ptr, so this reference survives when a resumed routine starts
        // another and routines_ reallocates. The new one lies past n and is not resumed in this
        // pass.
        RoutineRecord& r = *routines_[i];
        if (r.finished || r.running)
            continue;
        if (r.ownerAlive.expired()) {
            r.finished = true;
            routinesFinished_ = true;
            continue;
        }
        if (ready(r.handle.promise().wait, clock))
            Resume(r);
    }
}

// Runs a routine up to its next wait or its end. The old wait is counted out and cleared first, so
// whatever stands in the promise afterwards belongs to the new wait. A routine that stops itself
// while running goes on to its next suspension, and is then not resumed again.
void Runtime::Resume(RoutineRecord& record) {
    WaitState& wait = record.handle.promise().wait;
    if (wait.kind == WaitKind::FixedStep)
        --waitingFixed;
    if (wait.kind == WaitKind::EndOfFrame)
        --waitingEndOfFrame;
    wait.kind = WaitKind::None;
    wait.condition = nullptr;
    record.running = true;
    record.handle.resume();
    record.running = false;
    if (record.handle.done()) {
        record.finished = true;
        routinesFinished_ = true;
    }
}

void Runtime::CompactRoutines() {
    if (!routinesFinished_)
        return;
    routinesFinished_ = false;
    std::erase_if(routines_, [this](const std::unique_ptr<RoutineRecord>& r) {
        if (!r->finished || r->running)
            return false;
        // A routine stopped while waiting was not resumed, so Resume has not given its count back.
        // If it was the sole one waiting for the end of the frame, waitingEndOfFrame drops from 1
        // to 0 here and later frames skip that pass.
        const WaitKind kind = r->handle.promise().wait.kind;
        if (kind == WaitKind::FixedStep)
            --waitingFixed;
        if (kind == WaitKind::EndOfFrame)
            --waitingEndOfFrame;
        r->handle.destroy();
        return true;
    });
}

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
    return StartRoutine(owner, routine.Release());
}

// Takes ownership of the handle: it is either destroyed here or stored in a record that
// CompactRoutines or the destructor frees. The returned id may belong to a routine that has
// already ended, since the first stretch runs inside this call.
RoutineHandle Runtime::StartRoutine(Component* owner, Routine::Handle handle) {
    if (!handle)
        return {};
    if (owner == nullptr || owner->destroyed_ || !owner->gameObject().activeInHierarchy()) {
        Log::WarningFormat("Routine couldn't be started because the game object '{0}' is inactive!",
                           owner != nullptr ? owner->name() : std::string("null"));
        handle.destroy();
        return {};
    }
    handle.promise().owner = owner;
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextRoutineId_++;
    record->owner = owner;
    record->ownerAlive = owner->LifeToken();
    record->handle = handle;
    RoutineRecord& ref = *record;
    routines_.push_back(std::move(record));
    Resume(ref);
    return RoutineHandle(ref.id);
}

// Marks the routine without destroying its frame, because the call may come from inside that very
// routine. CompactRoutines frees it later.
void Runtime::StopRoutine(std::uint64_t id) {
    for (auto& r : routines_)
        if (r->id == id)
            r->finished = routinesFinished_ = true;
}

void Runtime::StopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner)
            r->finished = routinesFinished_ = true;
}

bool Runtime::RoutineRunning(std::uint64_t id) const {
    // An expired owner counts as stopped even before a routine pass has marked the record
    // finished.
    for (const auto& r : routines_)
        if (r->id == id)
            return !r->finished && !r->ownerAlive.expired();
    return false;
}

void Runtime::Register(Component* component) {
    // The stored index lets Kill empty the slot without searching.
    component->registryIndex_ = registry_.size();
    registry_.push_back(component);
}

void Runtime::CompactRegistry() {
    if (!registryDirty_)
        return;
    // Erasing keeps the remaining order, and with it the hook order. [A, null, B] becomes [A, B],
    // and B's index changes from 2 to 1.
    std::erase(registry_, nullptr);
    for (std::size_t i = 0; i < registry_.size(); ++i)
        registry_[i]->registryIndex_ = i;
    registryDirty_ = false;
}

void Runtime::EndBuild() {
    // Builds may nest, and just the outermost end flushes: going from depth 2 to 1 returns, from 1
    // to 0 wakes the queue.
    if (--buildDepth_ > 0)
        return;
    FlushAwake();
}

void Runtime::FlushAwake() {
    // Awake hooks may queue more components, so batches are taken until none are left. Inactive
    // components are dropped here, and OnActivated can still wake them later.
    while (!pendingAwake_.empty()) {
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (Component* c : batch)
            if (!c->destroyed_ && c->gameObject_->activeInHierarchy_)
                AwakeAndEnable(c);
    }
}

// Runs Awake once, then OnEnable, then queues Start. Each flag is set before its hook so that a
// nested call does not run it twice, and the state is tested again after Awake because that hook
// may destroy or deactivate the component. A component that has already started gets OnEnable
// again when re-enabled, but no second Start.
void Runtime::AwakeAndEnable(Component* c) {
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy_)
        return;
    if (!c->awakened_) {
        c->awakened_ = true;
        c->Awake();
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

// enableCalled_ pairs each OnDisable with an earlier OnEnable. Routines are stopped after the
// hook, so those started inside OnDisable are stopped too, and they are stopped even when no hook
// was due.
void Runtime::Disable(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    StopRoutines(c);
}

void Runtime::SendToAll(const std::function<void(Component&)>& hook) {
    // A copy is used because hooks may add components. The enabled flag is not tested, so disabled
    // components get the hook as long as they are awake and active.
    auto snapshot = registry_;
    for (Component* c : snapshot) {
        if (c == nullptr || c->destroyed_ || !c->awakened_)
            continue;
        if (!c->gameObject_->activeInHierarchy_)
            continue;
        hook(*c);
    }
}

namespace {
// Lists a parent before its children, depth first, which also sets the order in which Find looks
// at objects.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    Transform& t = object->transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectSubtree(&t.GetChild(i)->gameObject(), out);
}
}  // namespace

void Runtime::DestroyNow(GameObject* object) {
    if (object == nullptr || object->destroyed_)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked first, so a hook that destroys one of these objects again
    // returns early. The separate loops then let every OnDisable run, with the objects still
    // active in the hierarchy, before the first OnDestroy.
    for (GameObject* g : subtree)
        g->destroyed_ = true;
    for (GameObject* g : subtree) {
        for (auto& c : g->components_)
            if (!c->destroyed_)
                Disable(c.get());
    }
    for (GameObject* g : subtree)
        g->activeInHierarchy_ = false;
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            Kill(g->components_[i].get());
        g->ReleaseLifeToken();
    }
    Bury(object);
}

// OnDestroy goes just to components that were awakened. The life token is released after it, and
// the registry slot is checked against c before it is emptied, so a stale index cannot clear
// another component's slot.
void Runtime::Kill(Component* c) {
    if (c->destroyed_)
        return;
    c->destroyed_ = true;
    StopRoutines(c);
    if (c->awakened_)
        c->OnDestroy();
    c->ReleaseLifeToken();
    if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c) {
        registry_[c->registryIndex_] = nullptr;
        registryDirty_ = true;
    }
}

// Moves ownership from the parent's child list or the scene's roots to the graveyard. Descendants
// go along inside their parent, so one entry covers the subtree.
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
    // Destroying a Transform takes its whole object with it.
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
    // The due time is in game time, so a positive delay does not run down at time scale 0. At time
    // 5, a delay of 2 is due at 7, and a negative delay is due at 5, in the next ProcessDestroys.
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
    for (auto& d : destroys_)
        (d.at <= clock.time ? due : later).push_back(std::move(d));
    // Stored back before anything is destroyed, because destroy hooks may call DestroyLater. What
    // they add stays queued for the next frame, even with no delay.
    destroys_ = std::move(later);
    for (auto& d : due) {
        if (GameObject* g = d.object.Get())
            DestroyNow(g);
        if (Component* c = d.component.Get())
            DestroyNow(c);
    }
}

// Leaves out untouched when the object has no scene or is not among its roots, so callers test it
// before use.
void Runtime::DetachRoot(GameObject* root, std::unique_ptr<GameObject>& out) {
    Scene* scene = root->scene_;
    if (scene == nullptr)
        return;
    auto& roots = scene->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == root) {
            out = std::move(*it);
            roots.erase(it);
            return;
        }
    }
}

void Runtime::AddRoot(Scene* scene, std::unique_ptr<GameObject> root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root.get(), subtree);
    // Each object keeps its own scene pointer, so the whole subtree has to be updated, not just
    // the root.
    for (GameObject* g : subtree)
        g->scene_ = scene;
    scene->roots_.push_back(std::move(root));
}

void Runtime::MoveToPersistent(GameObject* object) {
    // Persistence applies to whole trees: given a child, this moves its topmost ancestor and
    // everything below it.
    GameObject* root = &object->transform().root()->gameObject();
    if (root->scene_ == persistent_.get() || root->destroyed_)
        return;
    std::unique_ptr<GameObject> owned;
    DetachRoot(root, owned);
    if (owned)
        AddRoot(persistent_.get(), std::move(owned));
}

GameObject* Runtime::Find(std::string_view name) const {
    for (GameObject* root : AllRoots()) {
        std::vector<GameObject*> subtree;
        CollectSubtree(root, subtree);
        for (GameObject* g : subtree)
            if (g->activeInHierarchy() && g->name() == name)
                return g;
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* root : AllRoots()) {
        std::vector<GameObject*> subtree;
        CollectSubtree(root, subtree);
        for (GameObject* g : subtree)
            if (g->activeInHierarchy() && g->CompareTag(tag))
                out.push_back(g);
    }
    return out;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Runtime::AllRoots() const {
    std::vector<GameObject*> out;
    // The active scene comes first, so Find and FindWithTag prefer its objects to persistent ones.
    for (const Scene* scene : {active_.get(), persistent_.get()})
        for (const auto& r : scene->roots_)
            if (!r->destroyed_)
                out.push_back(r.get());
    return out;
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder, int buildIndex) {
    if (buildIndex < 0) {
        buildIndex = 0;
        // A negative index takes the lowest free one: with 0, 1 and 3 in use, the scene gets 2. An
        // explicit index already in use replaces that entry.
        while (sceneOrder_.count(buildIndex))
            ++buildIndex;
    }
    sceneOrder_[buildIndex] = {name, std::move(builder)};
}

bool Runtime::HasScene(const std::string& name) const {
    for (const auto& [i, e] : sceneOrder_)
        if (e.name == name)
            return true;
    return false;
}

void Runtime::RequestLoad(const std::string& name) {
    // If two entries share a name, the one with the lowest build index is loaded. An unknown name
    // logs an error and leaves an earlier request standing.
    for (const auto& [i, e] : sceneOrder_) {
        if (e.name == name) {
            pendingLoad_ = i;
            return;
        }
    }
    Log::ErrorFormat(
        "Scene '{0}' couldn't be loaded because it has not been added to the build settings.",
        name);
}

void Runtime::RequestLoad(int buildIndex) {
    if (!sceneOrder_.count(buildIndex)) {
        Log::ErrorFormat("Cannot load scene: Invalid scene build index {0}.", buildIndex);
        return;
    }
    pendingLoad_ = buildIndex;
}

void Runtime::LoadPendingScene() {
    const int index = *pendingLoad_;
    // Cleared before the hooks and the builder run, so a load they request is kept and not wiped.
    pendingLoad_.reset();
    const SceneEntry& entry = sceneOrder_.at(index);
    while (!active_->roots_.empty())
        DestroyNow(active_->roots_.back().get());
    std::erase_if(pendingStart_, [](Component* c) { return c->IsDestroyed(); });
    graveyard_.clear();
    componentGraveyard_.clear();
    active_ = std::make_unique<Scene>();
    active_->name_ = entry.name;
    active_->buildIndex_ = index;
    // The copy keeps the callable alive if the builder registers a scene at this same index, which
    // would overwrite the entry.
    SceneBuilder builder = entry.builder;
    building_ = active_.get();
    // Holds back Awake and OnEnable until EndBuild, so those hooks can find objects the builder
    // creates later.
    BeginBuild();
    if (builder)
        builder();
    building_ = nullptr;
    EndBuild();
    sceneLoaded.Invoke(*active_);
}

// ---------------------------------------------------------------------------------------------
// Scene and SceneManager

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // A root being destroyed stays in roots_ until Bury, so a hook that runs in between could
    // otherwise be handed it.
    for (const auto& r : roots_)
        if (!r->IsDestroyed())
            out.push_back(r.get());
    return out;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder, int buildIndex) {
    Runtime::Current().RegisterScene(name, std::move(builder), buildIndex);
}
bool SceneManager::HasScene(const std::string& name) {
    return Runtime::Current().HasScene(name);
}
void SceneManager::LoadScene(const std::string& name) {
    Runtime::Current().RequestLoad(name);
}
void SceneManager::LoadScene(int buildIndex) {
    Runtime::Current().RequestLoad(buildIndex);
}
const Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().ActiveScene();
}
std::string SceneManager::ActiveSceneName() {
    return Runtime::Current().ActiveScene().name();
}
int SceneManager::sceneCountInBuildSettings() {
    return Runtime::Current().SceneCount();
}
Event<const Scene&>& SceneManager::sceneLoaded() {
    return Runtime::Current().sceneLoaded;
}

// ---------------------------------------------------------------------------------------------
// Time

namespace {
Runtime::Clock& C() {
    return Runtime::Current().clock;
}
}  // namespace

float Time::deltaTime() {
    // Code shared by frame and fixed-step hooks can thus use deltaTime in both.
    return C().inFixedStep ? kFixedStep : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::time() {
    // The clock is kept in double, and this narrowing gets coarser as time grows: near 100000 s,
    // neighbouring floats are about 0.008 s apart. timeAsDouble keeps the full precision.
    return static_cast<float>(C().time);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::realtimeSinceStartup() {
    // Reads the simulated clock, which advances in Tick, so repeated reads within one frame give
    // the same value.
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
    // Negative scales become 0, so game time cannot run backwards. The current frame's deltaTime
    // is already computed, and the new scale counts from the next Tick.
    C().timeScale = std::max(0.0f, scale);
}
std::int64_t Time::frameCount() {
    return C().frameCount;
}

}  // namespace Engine
