/*
 * Covers the engine's core behaviour through a runtime that the fixture creates and the tests
 * advance frame by frame. Small components record what happens to them: Tracer writes each hook to
 * a shared trace, Waiter moves a stage number along as its routines proceed, and Listener counts
 * event calls. The tests then compare these records with the expected order of hooks, destruction,
 * scene changes, waits and fixed steps. The last ones check which data outlives a runtime: saved
 * settings do, run state does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Points at the trace of the running fixture and is null outside a test, when Tracer hooks record
// nothing.
std::vector<std::string>* g_trace = nullptr;

struct Tracer : Component {
    // Prefix of each trace line; a template changes it to show whether fields are set before
    // Awake.
    std::string label = "t";
    void Note(const char* hook) {
        if (g_trace)
            g_trace->push_back(label + ":" + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct Marker : Component {};

// A component whose creation hook searches the scenes, as a manager's accessor does.
struct SelfFinder : Component {
    SelfFinder* found = nullptr;
    void Awake() override { found = FindObjectOfType<SelfFinder>(); }
};

class EngineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_trace = &trace;
    }
    void TearDown() override {
        // Detached before the base class tears down, so hooks that run during the teardown are not
        // recorded.
        g_trace = nullptr;
        EngineFixture::TearDown();
    }
    std::vector<std::string> trace;
};

TEST_F(EngineTest, HooksRunInOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Tracer>();
    // One frame of 0.02 s holds exactly one fixed step, so FixedUpdate appears once, after Start
    // and before Update.
    runtime->Tick(0.02f);
    go->SetActive(false);
    // The object is already inactive, so destroying it adds OnDestroy but no second OnDisable.
    DestroyImmediate(go);
    std::vector<std::string> expected{"t:Awake",  "t:OnEnable",  "t:Start",    "t:FixedUpdate",
                                      "t:Update", "t:OnDisable", "t:OnDestroy"};
    EXPECT_EQ(trace, expected);
}

TEST_F(EngineTest, InstantiationSetsFieldsBeforeAwakeAndIsReentrant) {
    Resources::RegisterTemplate("Thing", [] {
        auto* go = GameObject::Create("Thing");
        // The label is set after AddComponent returns, yet Awake must already see it, so Awake has
        // to wait until the template function has finished.
        go->AddComponent<Tracer>()->label = "configured";
        go->AddComponent<SelfFinder>();
        return go;
    });
    GameObject* go = Resources::Instantiate("Thing");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(trace.front(), "configured:Awake");
    // The search ran inside Awake, while the instantiation was still under way, and must already
    // find the new component.
    EXPECT_EQ(go->GetComponent<SelfFinder>()->found, go->GetComponent<SelfFinder>());
    EXPECT_EQ(Resources::Instantiate("Missing"), nullptr);
}

TEST_F(EngineTest, DestroyIsDeferredDelayedOrImmediate) {
    auto* deferred = GameObject::Create("deferred");
    auto* delayed = GameObject::Create("delayed");
    auto* now = GameObject::Create("now");
    // Refs turn empty once their object is destroyed, so they can be tested safely where the raw
    // pointers would dangle.
    Ref<GameObject> rDeferred(deferred), rDelayed(delayed), rNow(now);
    Destroy(deferred);
    Destroy(delayed, 1.0f);
    DestroyImmediate(now);
    // Destroy leaves the object alive until the frame ends, whereas DestroyImmediate empties the
    // ref at once.
    EXPECT_TRUE(rDeferred);
    EXPECT_FALSE(rNow);
    Frames(1);
    EXPECT_FALSE(rDeferred);
    EXPECT_TRUE(rDelayed);
    // The delay is one second: the first frame plus 0.95 s falls short of it, and another 0.1 s
    // goes past it.
    runtime->RunFor(0.95);
    EXPECT_TRUE(rDelayed);
    runtime->RunFor(0.1);
    EXPECT_FALSE(rDelayed);
}

TEST_F(EngineTest, SceneLoadKeepsOnlyPersistentObjects) {
    SceneManager::RegisterScene("One", [] { GameObject::Create("from one"); });
    SceneManager::RegisterScene("Two", [] { GameObject::Create("from two"); });
    SceneManager::LoadScene("One");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    auto* keep = GameObject::Create("keep");
    auto* child = GameObject::Create("child", &keep->transform());
    // Only the root is marked; its child stays because it belongs to the same tree.
    DontDestroyOnLoad(keep);
    Ref<GameObject> scene(runtime->Find("from one"));
    int loaded = 0;
    SceneManager::sceneLoaded().Add([&](const Scene& s) {
        ++loaded;
        EXPECT_EQ(s.name(), "Two");
        // The handler runs after the new scene has been built, so it can already find that scene's
        // objects.
        EXPECT_NE(runtime->Find("from two"), nullptr);
    });
    SceneManager::LoadScene("Two");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");  // loads at the end of the frame
    Frames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(scene);
    EXPECT_EQ(runtime->Find("keep"), keep);
    EXPECT_EQ(runtime->Find("child"), child);
}

TEST_F(EngineTest, SearchesSkipInactiveObjects) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Marker>();
    auto* other = GameObject::Create("other");
    auto* second = other->AddComponent<Marker>();
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    // Deactivating the parent hides the child's component from the searches too, although the
    // child's own state is untouched.
    parent->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Marker>(), std::vector<Marker*>{second});
    EXPECT_EQ(runtime->Find("child"), nullptr);
    // The argument decides whether inactive objects are included.
    EXPECT_NE(parent->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(false), nullptr);
}

TEST_F(EngineTest, StaleRefStaysEmptyAfterItsMemoryIsReused) {
    Ref<Marker> stale(GameObject::Create("a")->AddComponent<Marker>());
    DestroyImmediate(&stale.Get()->gameObject());
    Frames(1);
    // Many new components of the same size give the allocator every chance to hand out the freed
    // block again. The old ref must not take a new occupant for its own target.
    for (int i = 0; i < 50; ++i)
        GameObject::Create("b")->AddComponent<Marker>();
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
}

// A receiver that is no component: deriving from Trackable is enough to be used as a handler's
// target.
struct Counter : Trackable {
    int calls = 0;
    void On() { ++calls; }
};

struct Listener : Component {
    int calls = 0;
    void On() { ++calls; }
};

TEST_F(EngineTest, EventHandlersFollowTheirReceivers) {
    Event<> e;
    Counter a, b;
    auto* listener = GameObject::Create("l")->AddComponent<Listener>();
    e.Add(listener, &Listener::On);
    e.Invoke();
    EXPECT_EQ(listener->calls, 1);
    DestroyImmediate(listener);
    e.Invoke();  // destroyed receiver skipped (its memory lives until the frame ends)
    EXPECT_EQ(listener->calls, 1);

    // Removed during a raise: does not run. Added during a raise: runs from the next raise.
    Event<> f;
    bool once = false;
    f.Add([&] {
        // Only the first raise changes the handler list; exchange returns false then and true on
        // later raises.
        if (std::exchange(once, true))
            return;
        f.Remove(&b, &Counter::On);
        f.Add(&a, &Counter::On);
    });
    f.Add(&b, &Counter::On);
    f.Invoke();
    // In the first raise b is removed before its turn, and a joins too late to be called.
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 0);
    f.Invoke();
    EXPECT_EQ(a.calls, 1);
    Event<int> empty;
    // Raising an event without handlers must simply do nothing.
    empty.Invoke(3);
}

struct Waiter : Component {
    // Shows how far a routine has come; each routine below sets or adds its own values.
    int stage = 0;
    bool flag = false;
    Routine GameWait() {
        stage = 1;
        co_await WaitForSeconds(1.0);
        stage = 2;
    }
    Routine RealWait() {
        stage = 1;
        co_await WaitForSecondsRealtime(1.0);
        stage = 2;
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        stage = 5;
    }
    Routine Child() {
        co_await WaitForSeconds(0.5);
        stage += 10;
    }
    Routine Parent() {
        // Waiting on another routine holds the parent until the child has finished.
        co_await Child();
        stage += 1;
    }
    Routine Forever() {
        for (;;) {
            ++stage;
            co_await NextFrame();
        }
    }
};

TEST_F(EngineTest, GameSecondsStandStillAtTimeScaleZeroButRealSecondsGoOn) {
    auto* game = GameObject::Create("g")->AddComponent<Waiter>();
    auto* real = GameObject::Create("r")->AddComponent<Waiter>();
    game->StartRoutine(game->GameWait());
    real->StartRoutine(real->RealWait());
    EXPECT_EQ(game->stage, 1);  // ran at once up to its first wait
    Time::SetTimeScale(0);
    runtime->RunFor(2.0);
    // The scaled clock stood still for the two seconds, so this wait still has its full second to
    // go, while the real-time wait is over.
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(real->stage, 2);
    Time::SetTimeScale(1);
    runtime->RunFor(1.05);
    EXPECT_EQ(game->stage, 2);
}

TEST_F(EngineTest, WaitUntilAndNestedRoutines) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->UntilFlag());
    Frames(3);
    // The condition is tested again as frames pass, and three frames with a false flag must not
    // let the routine through.
    EXPECT_EQ(w->stage, 0);
    w->flag = true;
    Frames(1);
    EXPECT_EQ(w->stage, 5);

    auto* p = GameObject::Create("p")->AddComponent<Waiter>();
    p->StartRoutine(p->Parent());
    runtime->RunFor(0.4);
    EXPECT_EQ(p->stage, 0);
    runtime->RunFor(0.2);
    // At 0.6 s the child's half second is over: it adds 10, then the parent adds 1. A parent that
    // did not wait would have shown 1 at the earlier check.
    EXPECT_EQ(p->stage, 11);
}

TEST_F(EngineTest, RoutineStopsWhenItsObjectIsDeactivatedOrDestroyed) {
    auto* a = GameObject::Create("a")->AddComponent<Waiter>();
    auto* b = GameObject::Create("b")->AddComponent<Waiter>();
    a->StartRoutine(a->Forever());
    b->StartRoutine(b->Forever());
    Frames(2);
    // Once when started and once in each of the two frames.
    EXPECT_EQ(a->stage, 3);
    a->gameObject().SetActive(false);
    Ref<Waiter> rb(b);
    Destroy(&b->gameObject());
    Frames(3);
    a->gameObject().SetActive(true);
    Frames(2);
    // Deactivation ends the routine rather than pausing it, so the stage stays at 3 after the
    // object is active again.
    EXPECT_EQ(a->stage, 3);
    EXPECT_FALSE(rb);
    // Starting an empty routine is allowed and gives a handle that is not running.
    EXPECT_FALSE(a->StartRoutine(Routine()).Running());
}

TEST_F(EngineTest, FixedStepsPerFrameFollowGameTime) {
    struct Case {
        float frame;
        int frames;
        int steps;
    };
    // The expected counts follow from a fixed step of 0.02 s: 60 frames of 1/60 s make one second
    // and 50 steps, and a single frame of 0.1 s has to catch up with 5.
    const Case cases[] = {{0.02f, 10, 10}, {1.0f / 60, 60, 50}, {0.05f, 4, 10}, {0.1f, 1, 5}};
    for (const Case& c : cases) {
        // A new runtime for each case, so that no leftover fraction of a step carries over into
        // the next count.
        Restart();
        auto* t = GameObject::Create("t")->AddComponent<Tracer>();
        (void)t;
        trace.clear();
        for (int i = 0; i < c.frames; ++i)
            runtime->Tick(c.frame);
        int steps = 0;
        for (const auto& line : trace)
            steps += line == "t:FixedUpdate";
        EXPECT_EQ(steps, c.steps) << "frame " << c.frame;
    }
    Restart();
    GameObject::Create("t")->AddComponent<Tracer>();
    trace.clear();
    // Frames go on at time scale zero, but no game time passes, so no fixed step may run.
    Time::SetTimeScale(0);
    runtime->RunFor(1.0);
    for (const auto& line : trace)
        EXPECT_NE(line, "t:FixedUpdate");
}

TEST_F(EngineTest, StoredSettingsSurviveARestart) {
    StoredSettings::SetInt("authmode", 1);
    // The tab and the line break check that the stored form keeps characters that could be
    // mistaken for separators.
    StoredSettings::SetString("name", "tab\there\nnew line");
    ASSERT_TRUE(StoredSettings::Save());
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("authmode"), 1);
    EXPECT_EQ(StoredSettings::GetString("name"), "tab\there\nnew line");
    EXPECT_EQ(StoredSettings::GetInt("missing", 7), 7);
    EXPECT_TRUE(StoredSettings::HasKey("name"));
    StoredSettings::DeleteAll();
    EXPECT_FALSE(StoredSettings::HasKey("name"));
}

TEST_F(EngineTest, InterruptedSaveLeavesThePreviousFileReadable) {
    StoredSettings::SetInt("value", 1);
    ASSERT_TRUE(StoredSettings::Save());
    StoredSettings::SetInt("value", 2);
    Files::SetFailBeforeRename(true);
    EXPECT_FALSE(StoredSettings::Save());
    Files::SetFailBeforeRename(false);
    Restart();
    // Memory held 2 when the save failed, but the restarted runtime reads the file, which still
    // has the 1 from the completed save.
    EXPECT_EQ(StoredSettings::GetInt("value"), 1);
}

TEST_F(EngineTest, ReadingAFolderIsAnErrorAndAnEmptyFileReadsEmpty) {
    const std::string empty = Files::Combine(dataDir, "empty");
    ASSERT_TRUE(Files::WriteAllBytes(empty, ""));
    // An empty file gives an empty string, which callers can tell from the nullopt of a failed
    // read.
    EXPECT_EQ(Files::ReadAllBytes(empty), std::optional<std::string>(""));
    ASSERT_TRUE(Files::CreateDirectory(Files::Combine(dataDir, "folder")));
    // On POSIX systems a folder can be opened for reading and only the read itself fails, so a
    // successful open is not enough.
    EXPECT_EQ(Files::ReadAllBytes(Files::Combine(dataDir, "folder")), std::nullopt);
    EXPECT_EQ(Files::ReadAllBytes(Files::Combine(dataDir, "missing")), std::nullopt);
}

TEST_F(EngineTest, RunStateLivesAsLongAsItsRuntime) {
    struct Counter {
        int value = 0;
    };
    runtime->RunState<Counter>().value = 3;
    // The state is looked up by type, so a second call reaches the same object; a new runtime
    // starts with a fresh one.
    EXPECT_EQ(runtime->RunState<Counter>().value, 3);
    Restart();
    EXPECT_EQ(runtime->RunState<Counter>().value, 0);
}

}  // namespace
