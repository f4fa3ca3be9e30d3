// The engine keeps per-hook lists, routines per owner and roots by slot; these cases pin the
// behaviour those lists must keep.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Shared log of the hook calls, in the order they happen. It outlives each test, so SetUp clears
// it.
std::vector<std::string> g_calls;

// The frame hook comes from an intermediate base, not from the class that is added.
struct HookedBase : Component {
    void Update() override { g_calls.push_back("base:" + name()); }
};
struct Derived : HookedBase {};
struct LateOnly : Component {
    void LateUpdate() override { g_calls.push_back("late:" + name()); }
};

struct Counting : Component {
    int ticks = 0;
    // Counts once when started and once more in each following frame, so ticks shows how many
    // times the routine has been resumed.
    Routine Run() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

struct Conditional : Counting {
    int done = 0;
    // Shared pointers, so that use_count reveals whether a waiting routine still holds its copy of
    // the condition.
    std::shared_ptr<bool> flags[2] = {std::make_shared<bool>(false), std::make_shared<bool>(false)};
    Routine WaitFor(int which) {
        // A named awaiter: this compiler mishandles a capturing temporary across the wait.
        auto wait = WaitUntil([flag = flags[which]] { return *flag; });
        co_await wait;
        ++done;
    }
};

class EngineBookkeepingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(EngineBookkeepingTest, HooksReachInheritedOverridesInTheOrderComponentsWereAdded) {
    GameObject::Create("a")->AddComponent<Derived>();
    GameObject::Create("b")->AddComponent<LateOnly>();
    GameObject::Create("c")->AddComponent<HookedBase>();
    runtime->Tick();
    // The update hooks of all objects run before any late one, so b comes last although it was
    // added before c.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"base:a", "base:c", "late:b"}));
}

TEST_F(EngineBookkeepingTest, DestroyingOneOwnerStopsOnlyItsRoutines) {
    std::vector<Counting*> owners;
    for (int i = 0; i < 3; ++i) {
        auto* c = GameObject::Create("o" + std::to_string(i))->AddComponent<Counting>();
        c->StartRoutine(c->Run());
        c->StartRoutine(c->Run());
        owners.push_back(c);
    }
    runtime->Tick();
    DestroyImmediate(&owners[1]->gameObject());
    runtime->Tick();
    runtime->Tick();
    // Each owner runs two routines: both count at the start and in each of three frames, 2 + 3 * 2
    // = 8.
    EXPECT_EQ(owners[0]->ticks, 8);
    EXPECT_EQ(owners[2]->ticks, 8);
    owners[0]->StopAllRoutines();
    runtime->Tick();
    EXPECT_EQ(owners[0]->ticks, 8);
    EXPECT_EQ(owners[2]->ticks, 10);
}

TEST_F(EngineBookkeepingTest, StoppingOneRoutineOfAnOwnerKeepsTheOthersAndLetsGoOfItsCondition) {
    auto* c = GameObject::Create("c")->AddComponent<Conditional>();
    // References, so that looking at the flags does not itself raise their use counts.
    const auto& stopped = c->flags[0];
    const auto& held = c->flags[1];
    c->StartRoutine(c->Run());
    const RoutineHandle middle = c->StartRoutine(c->WaitFor(0));
    c->StartRoutine(c->WaitFor(1));
    c->StartRoutine(c->Run());
    runtime->Tick();
    // One owner is the array in the component, the other the lambda inside the waiting routine.
    EXPECT_EQ(stopped.use_count(), 2);
    c->StopRoutine(middle);
    EXPECT_FALSE(middle.Running());
    runtime->Tick();
    EXPECT_EQ(stopped.use_count(), 1);  // freed with the routine at the frame's end
    *stopped = true;
    *held = true;
    runtime->Tick();
    // Both flags are true now, but the routine that waited for the first one was stopped, so only
    // the second adds to done.
    EXPECT_EQ(c->done, 1);
    EXPECT_EQ(held.use_count(), 1);  // dropped once the wait is over
    // The two counting routines were started around the stopped one and missed no frame: 2 at the
    // start plus 2 in each of three ticks.
    EXPECT_EQ(c->ticks, 8);
    c->StopAllRoutines();
    runtime->Tick();
    EXPECT_EQ(c->ticks, 8);
}

TEST_F(EngineBookkeepingTest, RootsKeepTheirOrderWhenSomeLeaveWithinAFrame) {
    std::vector<GameObject*> roots;
    for (const char* n : {"r0", "r1", "r2", "r3"})
        roots.push_back(GameObject::Create(n));
    auto names = [] {
        std::vector<std::string> out;
        for (GameObject* g : SceneManager::GetActiveScene().GetRootGameObjects())
            out.push_back(g->name());
        return out;
    };
    DestroyImmediate(roots[1]);
    GameObject::Create("r4");
    // A root that gets a parent leaves the root list at once, within the same frame, but can still
    // be found by name.
    roots[3]->transform().SetParent(&roots[0]->transform());
    EXPECT_EQ(names(), (std::vector<std::string>{"r0", "r2", "r4"}));
    EXPECT_EQ(runtime->Find("r3"), roots[3]);
    runtime->Tick();
    roots[3]->transform().SetParent(nullptr);
    // On its return r3 goes to the end of the list and does not regain its old place.
    EXPECT_EQ(names(), (std::vector<std::string>{"r0", "r2", "r4", "r3"}));
    // The index counts only the roots that remain: r0 is 0 and r2, once third, is now 1.
    EXPECT_EQ(roots[2]->transform().GetSiblingIndex(), 1);
}

}  // namespace

namespace {

// A hook overridden out of public view is still called.
class Hidden : public Component {
protected:
    void Update() override { g_calls.push_back("hidden"); }
};

TEST_F(EngineBookkeepingTest, AHookDeclaredOutOfPublicViewIsCalled) {
    GameObject::Create("h")->AddComponent<Hidden>();
    runtime->Tick();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hidden"}));
}

}  // namespace
