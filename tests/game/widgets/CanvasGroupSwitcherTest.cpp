/*
 * Tests a switcher that shows one of its child canvas groups at a time, either at once or by a
 * cross-fade. The fixture builds three groups, and a handler records each index the switcher
 * announces. The tests compare that record with the alphas, the interaction flags and the active
 * index, during a fade as well as after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/widgets/CanvasGroupSwitcher.h"
#include "support/EngineFixture.h"

namespace {

class CanvasGroupSwitcherTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = Engine::GameObject::Create("Switcher");
        for (int i = 0; i < 3; ++i)
            groups.push_back(Engine::GameObject::Create("Group", &root->transform())
                                 ->AddComponent<Engine::CanvasGroup>());
        // The groups must exist before this line, because the switcher collects them when it is
        // created. The handler is attached afterwards, so only later switches are recorded.
        switcher = root->AddComponent<CanvasGroupSwitcher>();
        switcher->OnCanvasGroupSwitched.Add([this](int index) { switched.push_back(index); });
    }
    // Alphas and interaction of the three groups.
    void ExpectShown(int index) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(groups[i]->alpha, i == index ? 1.0f : 0.0f) << i;
            EXPECT_EQ(groups[i]->interactable, i == index) << i;
            EXPECT_EQ(groups[i]->blocksRaycasts, i == index) << i;
        }
    }

    Engine::GameObject* root = nullptr;
    std::vector<Engine::CanvasGroup*> groups;
    CanvasGroupSwitcher* switcher = nullptr;
    std::vector<int> switched;
};

TEST_F(CanvasGroupSwitcherTest, ShowsTheFirstGroupAtCreationAndSwitchesAtOnce) {
    ASSERT_EQ(switcher->childrenCanvasGroups.size(), 3u);
    ExpectShown(0);
    switcher->SwitchToCanvasGroup(0);  // already shown: nothing, no event
    EXPECT_TRUE(switched.empty());
    switcher->SwitchToCanvasGroup(2);
    ExpectShown(2);
    EXPECT_EQ(switcher->ActiveIndex(), 2);
    switcher->SwitchToCanvasGroup(1, 0.0f);  // no cross-fade time: at once
    ExpectShown(1);
    EXPECT_EQ(switched, (std::vector<int>{2, 1}));
}

TEST_F(CanvasGroupSwitcherTest, CrossFadesOverTheGivenTimeAndDropsRequestsMeanwhile) {
    switcher->SwitchToCanvasGroup(1, 0.5f);
    EXPECT_TRUE(switcher->crossfading);
    EXPECT_FLOAT_EQ(groups[0]->alpha, 1.0f);  // the first frame shows 1 and 0
    EXPECT_FLOAT_EQ(groups[1]->alpha, 0.0f);
    // During a fade neither group takes input, not even the one that is going out.
    EXPECT_FALSE(groups[0]->interactable);
    EXPECT_FALSE(groups[1]->interactable);
    // A request made during a fade is lost, not queued, whether it asks for a fade or not.
    switcher->SwitchToCanvasGroup(2);
    switcher->SwitchToCanvasGroup(2, 0.1f);
    // Half of the 0.5 seconds has passed, so both alphas are near 0.5; the wide bounds leave room
    // for frame steps. The sum stays at 1 throughout.
    runtime->RunFor(0.25);
    EXPECT_GT(groups[1]->alpha, 0.3f);
    EXPECT_LT(groups[1]->alpha, 0.7f);
    EXPECT_NEAR(groups[0]->alpha + groups[1]->alpha, 1.0f, 1e-5f);
    // The active index and the event change only when the fade ends, so halfway through the old
    // group still counts as active.
    EXPECT_EQ(switcher->ActiveIndex(), 0);
    EXPECT_TRUE(switched.empty());
    runtime->RunFor(0.4);
    EXPECT_FALSE(switcher->crossfading);
    ExpectShown(1);
    EXPECT_EQ(switched, (std::vector<int>{1}));  // the requests during the fade were dropped
}

TEST_F(CanvasGroupSwitcherTest, ATargetOutsideTheChildrenIsRefused) {
    Engine::LogCapture log;
    // 3 is one past the last group. Two targets, each tried with and without a fade, give the four
    // errors expected below.
    for (int target : {3, -1}) {
        switcher->SwitchToCanvasGroup(target);
        switcher->SwitchToCanvasGroup(target, 0.5f);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 4);
    EXPECT_FALSE(switcher->crossfading);
    EXPECT_EQ(switcher->ActiveIndex(), 0);
    EXPECT_TRUE(switched.empty());
    ExpectShown(0);
    // A fade after the refusals still addresses real groups.
    switcher->SwitchToCanvasGroup(2, 0.1f);
    runtime->RunFor(0.3);
    ExpectShown(2);
}

TEST_F(CanvasGroupSwitcherTest, ChildrenWithoutAGroupAreSkipped) {
    auto* other = Engine::GameObject::Create("Other");
    Engine::GameObject::Create("Label", &other->transform());
    auto* a =
        Engine::GameObject::Create("A", &other->transform())->AddComponent<Engine::CanvasGroup>();
    auto* b =
        Engine::GameObject::Create("B", &other->transform())->AddComponent<Engine::CanvasGroup>();
    auto* s = other->AddComponent<CanvasGroupSwitcher>();
    // Targets count groups, not children: the label is the first child but has no group, so A is
    // number 0 and is the one shown.
    ASSERT_EQ(s->childrenCanvasGroups.size(), 2u);
    EXPECT_FLOAT_EQ(a->alpha, 1.0f);
    EXPECT_FLOAT_EQ(b->alpha, 0.0f);
}

}  // namespace
