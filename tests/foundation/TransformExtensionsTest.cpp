/*
 * Exercises the node helpers for children, scale flips, positions and rotations on real nodes of
 * the engine. The fixture makes one parent; most tests hang children below it, call a helper and
 * read the node back. Tag components carry sort keys and write their node's name into the
 * fixture's list when destroyed, which makes the order of destruction visible. Moved positions are
 * compared with a tolerance and turns by their effect, while values that should stay exact are
 * compared exactly.
 */
#include "foundation/engine/TransformExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace Extensions::Engine;
using Engine::Component;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Space;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Gives Tag a way to reach the list of the running test. It is null outside a test, and then
// destruction goes unrecorded.
std::vector<std::string>* g_destroyed = nullptr;

struct Tag : Component {
    int key = 0;
    void OnDestroy() override {
        if (g_destroyed)
            g_destroyed->push_back(name());
    }
};

// Chained float transforms leave rounding errors, so each coordinate may differ by a thousandth.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Same turn: compared by what they do to two vectors, not by their angles.
void ExpectSameTurn(Quaternion a, Quaternion b) {
    // One vector would hide a turn about itself; two that are not parallel pin the rotation down.
    // A quaternion and its negative also compare equal this way.
    ExpectNear(a * Vector3{1, 2, 3}, b * Vector3{1, 2, 3});
    ExpectNear(a * Vector3{0, 0, 1}, b * Vector3{0, 0, 1});
}

class TransformExtensionsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_destroyed = &destroyed;
        parent = &GameObject::Create("parent")->transform();
    }
    void TearDown() override {
        // The base tears down while the list is still connected, so a Tag destroyed in this step
        // can write to it. The pointer is cleared before the list dies with the fixture.
        EngineFixture::TearDown();
        g_destroyed = nullptr;
    }
    // Children named c0, c1, ...; a child with key < 0 carries no Tag.
    void AddChildren(const std::vector<int>& keys) {
        for (int key : keys) {
            // The number is the current child count, so names continue if the parent already has
            // children.
            const std::string name = "c" + std::to_string(parent->childCount());
            GameObject* child = GameObject::Create(name, parent);
            if (key >= 0)
                child->AddComponent<Tag>()->key = key;
        }
    }
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> out;
        for (Transform* t : GetChildren(*parent))
            out.push_back(t->gameObject().name());
        return out;
    }

    Transform* parent = nullptr;
    std::vector<std::string> destroyed;
};

TEST_F(TransformExtensionsTest, DestroyChildrenWaitsForTheEndOfTheFrame) {
    AddChildren({1, 2, 3});
    DestroyChildren(*parent);
    // The call just schedules the destruction, so the children are still there until the frame
    // ends.
    EXPECT_EQ(parent->childCount(), 3);
    // The children to destroy are settled at the time of the call, so one added afterwards in the
    // same frame survives.
    GameObject::Create("late", parent);
    Frames(1);
    // Deferred destruction runs from the last child to the first, the reverse of the immediate
    // form in the next test.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c2", "c1", "c0"}));
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"late"}));
}

TEST_F(TransformExtensionsTest, DestroyChildrenImmediateInChildOrder) {
    AddChildren({1, 2, 3});
    DestroyChildrenImmediate(*parent);
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c0", "c1", "c2"}));
}

TEST_F(TransformExtensionsTest, ChildrenAsComponentsSkipsChildrenWithout) {
    AddChildren({5, -1, 7});
    std::vector<Tag*> tags = ChildrenAsComponents<Tag>(*parent);
    // Children without the component leave no null entry, so an index in this list is not a child
    // index.
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0]->key, 5);
    EXPECT_EQ(tags[1]->key, 7);
}

TEST_F(TransformExtensionsTest, ChildLookups) {
    // A parent without children gives null from each lookup and no error.
    EXPECT_EQ(FirstChild(*parent), nullptr);
    EXPECT_EQ(LastChild(*parent), nullptr);
    EXPECT_EQ(RandomChild(*parent), nullptr);
    EXPECT_EQ(FirstChild<Tag>(*parent), nullptr);

    AddChildren({5, -1, 7});
    struct Case {
        int index;
        const char* child;  // nullptr: none
        int tagKey;         // -1: no Tag
    };
    // The index counts children, not tags: index 2 finds key 7 although it is the second Tag, and
    // index 1 has a child but no Tag. Indices past either end give null in both forms.
    for (const Case& c : std::vector<Case>{
             {0, "c0", 5}, {1, "c1", -1}, {2, "c2", 7}, {3, nullptr, -1}, {-1, nullptr, -1}}) {
        SCOPED_TRACE(c.index);
        Transform* child = ChildAt(*parent, c.index);
        Tag* tag = ChildAt<Tag>(*parent, c.index);
        if (c.child == nullptr) {
            EXPECT_EQ(child, nullptr);
        } else {
            // Stops the test before the null pointer would be used on the next line.
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->gameObject().name(), c.child);
        }
        if (c.tagKey < 0) {
            EXPECT_EQ(tag, nullptr);
        } else {
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->key, c.tagKey);
        }
    }
    EXPECT_EQ(FirstChild(*parent), ChildAt(*parent, 0));
    EXPECT_EQ(LastChild<Tag>(*parent)->key, 7);
    EXPECT_EQ(FirstChild<Tag>(*parent)->key, 5);
    // The pick is random, so the test asks just that it is a child of this parent and repeats it a
    // few times.
    for (int i = 0; i < 10; ++i) {
        Transform* picked = RandomChild(*parent);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->parent(), parent);
    }
}

TEST_F(TransformExtensionsTest, SortChildrenIsStableAndSetsSiblingPositions) {
    AddChildren({3, 1, -1, 2, 1});
    // A negative result puts a before b. The keys are c0=3, c1=1, c3=2 and c4=1; c1 and c4 tie and
    // keep their former order, which gives c1, c4, c3, c0.
    SortChildren<Tag>(*parent, [](Tag* a, Tag* b) { return a->key - b->key; });
    // The tagged children take positions 0 to 3; the untagged one ends after them.
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"c1", "c4", "c3", "c0", "c2"}));

    // A function that never settles still ends.
    SortChildren<Tag>(*parent, [](Tag*, Tag*) { return 1; });
    // Such a comparison defines no order, so the check is just that no child got lost.
    EXPECT_EQ(parent->childCount(), 5);
}

TEST_F(TransformExtensionsTest, ScaleFlips) {
    struct Case {
        const char* what;
        Vector3 start;
        std::function<void(Transform&)> act;
        Vector3 expected;
    };
    // Flipping negates the current sign, so a second flip undoes the first. The set form puts the
    // sign where the flag says, whatever it was, so repeating it changes nothing.
    const std::vector<Case> cases{
        {"flip x",
         {2, 3, 4},
         [](Transform& t) { FlipScaleByAxis(t, TransformAxis::X); },
         {-2, 3, 4}},
        {"flip z back",
         {2, 3, -4},
         [](Transform& t) { FlipScaleByAxis(t, TransformAxis::Z); },
         {2, 3, 4}},
        {"set flipped y",
         {2, 3, 4},
         [](Transform& t) { SetScaleFlipByAxis(t, TransformAxis::Y, true); },
         {2, -3, 4}},
        {"set flipped stays",
         {2, -3, 4},
         [](Transform& t) { SetScaleFlipByAxis(t, TransformAxis::Y, true); },
         {2, -3, 4}},
        {"set unflipped",
         {-2, 3, 4},
         [](Transform& t) { SetScaleFlipByAxis(t, TransformAxis::X, false); },
         {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& t = GameObject::Create("s")->transform();
        t.localScale = c.start;
        c.act(t);
        // Changing a sign loses no precision, so the scale can be compared exactly.
        EXPECT_EQ(t.localScale, c.expected);
    }
}

TEST_F(TransformExtensionsTest, UnknownAxisLeavesTheNodeAlone) {
    // A value beyond the named axes. The helpers must do nothing with it: no exception and no
    // falling back to one of the real axes.
    const auto bad = static_cast<TransformAxis>(3);
    const std::vector<std::function<void(Transform&)>> operations{
        [&](Transform& t) { FlipScaleByAxis(t, bad); },
        [&](Transform& t) { SetScaleFlipByAxis(t, bad, true); },
        [&](Transform& t) { TranslateByAxis(t, bad, 5, Space::World); },
        [&](Transform& t) { TranslateByAxis(t, bad, 5, Space::Self); },
        [&](Transform& t) { RotateByAxis(t, bad, 30); },
        [&](Transform& t) { RotateByAxis(t, bad, 30, Space::Self); },
        [&](Transform& t) { SetRotationEulerByAxis(t, bad, 30, Space::World); },
        [&](Transform& t) { SetRotationEulerByAxis(t, bad, 30, Space::Self); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(i);
        Transform& t = GameObject::Create("n", parent)->transform();
        t.localPosition = {1, 2, 3};
        t.localRotation = Quaternion::Euler(10, 20, 30);
        t.localScale = {-1, 2, 3};
        operations[i](t);
        // Exact comparison is intended, since even writing back a recomputed position or rotation
        // could shift the last bits.
        EXPECT_EQ(t.localPosition, Vector3(1, 2, 3));
        EXPECT_EQ(t.localRotation, Quaternion::Euler(10, 20, 30));
        EXPECT_EQ(t.localScale, Vector3(-1, 2, 3));
    }
}

TEST_F(TransformExtensionsTest, PositionsInWorldOrOwnSpace) {
    // With the parent at x = 10, a node's world x is its local x plus 10, so mixing up the two
    // spaces shows. The steps below build on each other.
    parent->localPosition = {10, 0, 0};
    Transform& t = GameObject::Create("n", parent)->transform();
    t.localPosition = {1, 2, 3};

    SetPositionX(t, 4);
    ExpectNear(t.position(), {4, 2, 3});
    SetPositionY(t, 7, Space::Self);
    // The local x is -6 because the step before put the world x at 4, which is 4 less 10.
    ExpectNear(t.localPosition, {-6, 7, 3});
    SetPositionZ(t, -1, Space::World);
    ExpectNear(t.position(), {4, 7, -1});
    TranslateByAxis(t, TransformAxis::X, 2, Space::World);
    ExpectNear(t.position(), {6, 7, -1});
    TranslateByAxis(t, TransformAxis::Y, 1, Space::Self);
    ExpectNear(t.localPosition, {-4, 8, -1});

    // Reset works on the local values, so the node ends at its parent's position and not at the
    // world origin.
    Reset(t);
    EXPECT_EQ(t.localPosition, Vector3::Zero());
    EXPECT_EQ(t.localRotation, Quaternion::Identity());
    EXPECT_EQ(t.localScale, Vector3::One());
}

TEST_F(TransformExtensionsTest, RotationsAboutOwnAxes) {
    // The parent's quarter turn separates the local axes from the world axes. A turn about the
    // world's own x axis would show up as a turn about a different local axis.
    parent->localRotation = Quaternion::Euler(0, 90, 0);
    Transform& t = GameObject::Create("n", parent)->transform();

    // About its own x axis: the same turn in either form.
    RotateByAxis(t, TransformAxis::X, 30);
    ExpectSameTurn(t.localRotation, Quaternion::Euler(30, 0, 0));
    RotateByAxis(t, TransformAxis::X, 30, Space::Self);
    ExpectSameTurn(t.localRotation, Quaternion::Euler(60, 0, 0));
    RotateByAxis(t, TransformAxis::X, -60, Space::World);
    // The local angles went from 30 to 60 and back to 0, so the world form undoes what the
    // own-space form added.
    ExpectSameTurn(t.localRotation, Quaternion::Identity());

    // Euler replacement in the local or the world rotation.
    SetRotationEulerZ(t, 45, Space::Self);
    ExpectSameTurn(t.localRotation, Quaternion::Euler(0, 0, 45));
    SetRotationEulerByAxis(t, TransformAxis::Y, 180, Space::World);
    // The world angles were (0, 90, 45), the parent's 90 with the local 45. Replacing y alone
    // keeps the 45, and taking the parent's 90 off the new 180 leaves a local y of 90.
    ExpectSameTurn(t.rotation(), Quaternion::Euler(0, 180, 45));
    ExpectSameTurn(t.localRotation, Quaternion::Euler(0, 90, 45));
    SetRotationEulerZ(t, 0);
    ExpectSameTurn(t.rotation(), Quaternion::Euler(0, 180, 0));
}

}  // namespace
