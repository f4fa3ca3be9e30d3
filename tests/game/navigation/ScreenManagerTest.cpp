/*
 * Tests how the screen manager shows one screen at a time from a list: its start over two frames,
 * timed switches, lookups by type and the refusal of bad indexes. A switch hides the current
 * screen at once and has the target up within 0.6 s; a request made in between is dropped. The
 * hidden screen is deactivated about two seconds after it was hidden, unless it is shown again.
 * The fixture builds five screens in code and records each index given to OnScreenSwitch, so tests
 * can check the order of events as well as the state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Exceptions.h"
#include "game/menus/MainMenuBackButton.h"
#include "game/navigation/ScreenManager.h"
#include "support/EngineFixture.h"
#include "support/SingletonTestAccess.h"

using namespace Engine;

namespace {

class ScreenA : public BaseScreen {};
class ScreenB : public BaseScreen {
public:
    int shows = 0, hides = 0;

protected:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};
// Tells the exact type lookups, which must not take it for a ScreenB, from the base lookups, which
// may.
class ScreenBChild : public ScreenB {};
// Has the SetUp that the fight routine calls and counts the calls. The routine takes the screen
// type as a template argument, so this type can be used in its tests.
class StandInFightScreen : public BaseScreen {
public:
    int setUps = 0;
    void SetUp() { ++setUps; }
};
class Bar : public BaseDecoration {};

// Puts the animator and canvas group on the object before the screen, whose own members for them
// the tests read. A screen's index is its place in the list, so it follows from the order of these
// calls.
template <typename S>
S* AddScreen(ScreenManager* manager, const char* name) {
    auto* go = GameObject::Create(name);
    go->AddComponent<Animator>();
    go->AddComponent<CanvasGroup>();
    auto* screen = go->AddComponent<S>();
    manager->screens.emplace_back(screen);
    return screen;
}

class ScreenManagerTest : public EngineFixture {
protected:
    // No frame is run here, so a test can still choose the initial screen before the manager
    // starts.
    void SetUp() override {
        EngineFixture::SetUp();
        SingletonTestAccess::ResetAll();
        manager = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
        a = AddScreen<ScreenA>(manager, "A");                 // 0
        b = AddScreen<ScreenB>(manager, "B");                 // 1
        child = AddScreen<ScreenBChild>(manager, "BChild");   // 2
        fight = AddScreen<StandInFightScreen>(manager, "F");  // 3
        // A second screen of type ScreenA, so a lookup by that type has to settle for the first.
        AddScreen<ScreenA>(manager, "A2");                    // 4
        auto* barObject = GameObject::Create("Bar");
        barObject->AddComponent<CanvasGroup>();
        bar = barObject->AddComponent<Bar>();
        // Starts inactive so that the manager can be seen switching it on.
        barObject->SetActive(false);
        manager->decorations.emplace_back(bar);
        // Subscribed before the first frame, so the initial screen is recorded too.
        manager->OnScreenSwitch.Add([this](int i) { switches.push_back(i); });
    }
    void TearDown() override {
        SingletonTestAccess::ResetAll();
        EngineFixture::TearDown();
    }
    // Reads the animator's flag, which drops as soon as a screen is hidden, while the object stays
    // active for about two seconds more.
    bool ShownState(BaseScreen* s) { return s->animator->GetBool("Shown"); }
    // The first two frames: the manager's start, then the initial screen.
    void Boot() { Frames(2); }

    ScreenManager* manager = nullptr;
    ScreenA* a = nullptr;
    ScreenB* b = nullptr;
    ScreenBChild* child = nullptr;
    StandInFightScreen* fight = nullptr;
    Bar* bar = nullptr;
    std::vector<int> switches;
};

TEST_F(ScreenManagerTest, ShowsTheInitialScreenOnTheSecondFrame) {
    manager->SetInitialScreen(1);
    // The first frame deactivates the screens, activates the decoration and sets the target index.
    // Nothing is shown until the next one.
    Frames(1);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_TRUE(manager->transitioning);
    EXPECT_EQ(manager->currentScreenIndex, 1);
    Frames(1);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_TRUE(ShownState(b));
    EXPECT_TRUE(b->canvasGroup->interactable);
    EXPECT_EQ(b->shows, 1);
    EXPECT_FALSE(manager->transitioning);
    EXPECT_EQ(manager->currentScreen, b);
    // -1 stands for no previous screen.
    EXPECT_EQ(manager->previousScreenIndex, -1);
    EXPECT_EQ(switches, std::vector<int>{1});
}

TEST_F(ScreenManagerTest, SecondRequestWithinTheTransitionIsDropped) {
    Boot();
    manager->SwitchToScreen(1);
    // Puts the next request in the middle of the switch, which is over by 0.6 s.
    runtime->RunFor(0.3);
    manager->SwitchToScreen(3);
    EXPECT_FALSE(ShownState(a));
    EXPECT_FALSE(a->canvasGroup->blocksRaycasts);
    runtime->RunFor(0.3);
    EXPECT_EQ(manager->currentScreenIndex, 1);
    EXPECT_TRUE(ShownState(b));
    runtime->RunFor(1.0);
    EXPECT_FALSE(fight->gameObject().activeSelf());
    // 0 is the initial screen and 1 the accepted switch; the dropped request for 3 raised no
    // event.
    EXPECT_EQ(switches, (std::vector<int>{0, 1}));
}

TEST_F(ScreenManagerTest, InvalidIndexThrowsAndChangesNothing) {
    Boot();
    // With five screens the valid indexes are 0 to 4, so 5 is the first past the end.
    for (int bad : {-1, 5, 99}) {
        SCOPED_TRACE(bad);
        try {
            manager->SwitchToScreen(bad);
            ADD_FAILURE() << "no exception";
        } catch (const Extensions::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "screenIndex");
        }
        EXPECT_THROW(manager->SetInitialScreen(bad), Extensions::ArgumentOutOfRangeException);
    }
    // Also while a switch is under way: the index is checked first.
    manager->SwitchToScreen(1);
    EXPECT_THROW(manager->SwitchToScreen(7), Extensions::ArgumentOutOfRangeException);
    runtime->RunFor(0.6);
    EXPECT_EQ(manager->currentScreenIndex, 1);
    EXPECT_EQ(manager->initialScreenIndex, 0);
}

TEST_F(ScreenManagerTest, PreviousScreenAfterOneSwitchThrowsThenReturns) {
    Boot();
    EXPECT_EQ(manager->previousScreenIndex, -1);
    // The missing previous index of -1 is refused like any other bad index, before anything is
    // hidden.
    EXPECT_THROW(manager->SwitchToPreviousScreen(), Extensions::ArgumentOutOfRangeException);
    EXPECT_FALSE(manager->transitioning);
    EXPECT_EQ(manager->currentScreenIndex, 0);
    EXPECT_TRUE(ShownState(a));

    manager->SwitchToScreen(1);
    runtime->RunFor(0.6);
    EXPECT_EQ(manager->previousScreenIndex, 0);
    manager->SwitchToPreviousScreen();
    runtime->RunFor(0.6);
    EXPECT_EQ(manager->currentScreenIndex, 0);
    // Going back is itself a switch, so the screen just left becomes the previous one.
    EXPECT_EQ(manager->previousScreenIndex, 1);
}

TEST_F(ScreenManagerTest, HiddenScreenDeactivatesAfterTwoSecondsUnlessShownAgain) {
    Boot();
    manager->SwitchToScreen(1);  // hides A
    runtime->RunFor(1.0);
    manager->SwitchToScreen(0);  // hides B, shows A again before its 2 s are up
    // Covers 1 s to 3 s after A was first hidden. Its deactivation was due at 2 s, so being shown
    // again must have called that off.
    for (int i = 0; i < 4; ++i) {
        runtime->RunFor(0.5);
        EXPECT_TRUE(a->gameObject().activeSelf()) << i;
    }
    // B was hidden when this loop began, so its two seconds are just up; the extra 0.2 s leaves
    // room for whole frames.
    runtime->RunFor(0.2);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(b->hides, 1);

    // A hidden screen stays active just under 2 s of frames.
    manager->SwitchToScreen(1);
    runtime->RunFor(1.9);
    EXPECT_TRUE(a->gameObject().activeSelf());
    runtime->RunFor(0.2);
    EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(ScreenManagerTest, SwitchingToTheShownScreenHidesAndShowsIt) {
    manager->SetInitialScreen(1);
    Boot();
    // A switch to the current index is not skipped: the screen is hidden and then shown like any
    // other target.
    manager->SwitchToScreen(1);
    EXPECT_FALSE(ShownState(b));
    runtime->RunFor(0.6);
    EXPECT_TRUE(ShownState(b));
    EXPECT_EQ(b->hides, 1);
    // The first showing at the start counts as well.
    EXPECT_EQ(b->shows, 2);
    // Runs past the two seconds that follow a hide, which must not deactivate the screen now that
    // it is shown again.
    runtime->RunFor(3);
    EXPECT_TRUE(b->gameObject().activeSelf());
}

TEST_F(ScreenManagerTest, TypeLookupsMatchExactTypesOnly) {
    Boot();
    // All five screens derive from BaseScreen, but none is exactly that type.
    EXPECT_EQ(manager->GetScreenOfType<BaseScreen>(), nullptr);
    EXPECT_EQ(manager->GetScreenOfType<ScreenA>(), a);
    EXPECT_EQ(manager->GetScreenOfType<ScreenB>(), b);
    EXPECT_EQ(manager->GetScreenOfType<ScreenBChild>(), child);
    EXPECT_EQ(manager->GetDecorationOfType<Bar>(), bar);
    EXPECT_EQ(manager->GetDecorationOfType<BaseDecoration>(), nullptr);

    manager->SwitchToScreen<BaseScreen>();  // no exact match: nothing
    EXPECT_FALSE(manager->transitioning);
    manager->SetInitialScreen<ScreenBChild>();
    EXPECT_EQ(manager->initialScreenIndex, 2);
    // Without an exact match the index set just before stays.
    manager->SetInitialScreen<BaseScreen>();
    EXPECT_EQ(manager->initialScreenIndex, 2);
    manager->SwitchToScreen<ScreenBChild>();
    runtime->RunFor(0.6);
    EXPECT_EQ(manager->currentScreenIndex, 2);
}

TEST_F(ScreenManagerTest, BaseLookupsTakeTheFirstScreenThatIsOne) {
    Boot();
    EXPECT_EQ(manager->FindScreen<BaseScreen>(), a);
    EXPECT_EQ(manager->FindScreen<ScreenB>(), b);
    EXPECT_EQ(manager->FindScreen<ScreenBChild>(), child);
    // A Bar is a decoration, and only the screens are searched.
    EXPECT_EQ(manager->FindScreen<Bar>(), nullptr);

    manager->SwitchToScreenThatIs<Bar>();  // no screen is one: nothing
    EXPECT_FALSE(manager->transitioning);
    manager->SwitchToScreenThatIs<ScreenB>();
    runtime->RunFor(0.6);
    EXPECT_EQ(manager->currentScreenIndex, 1);
    // Gone screens are passed over.
    Engine::DestroyImmediate(&b->gameObject());
    EXPECT_EQ(manager->FindScreen<ScreenB>(), child);
    manager->SwitchToScreenThatIs<ScreenB>();
    runtime->RunFor(0.6);
    // The destroyed screen keeps its place in the list, so the child's index is still 2.
    EXPECT_EQ(manager->currentScreenIndex, 2);
}

TEST_F(ScreenManagerTest, InteractableReachesEveryScreen) {
    Boot();
    manager->SetInteractable(false);
    EXPECT_FALSE(manager->Interactable());
    // Covers the inactive screens as well; only A has been shown so far.
    for (const auto& s : manager->screens)
        EXPECT_FALSE(s->Interactable()) << s->name();
    for (const auto& s : manager->screens)
        EXPECT_FALSE(s->canvasGroup->blocksRaycasts);
    manager->SetInteractable(true);
    EXPECT_TRUE(fight->Interactable());
}

TEST_F(ScreenManagerTest, FightScreenIsSetUpAgainAfterNineTenths) {
    Boot();
    manager->StartRoutine(manager->FightScreenReSetUp<StandInFightScreen>());
    // The two runs end at 0.85 s and 0.95 s, on either side of the 0.9 s wait.
    runtime->RunFor(0.85);
    EXPECT_EQ(fight->setUps, 0);
    runtime->RunFor(0.1);
    EXPECT_EQ(fight->setUps, 1);
    // Without such a screen the routine just ends.
    manager->screens.erase(manager->screens.begin() + 3);
    manager->StartRoutine(manager->FightScreenReSetUp<StandInFightScreen>());
    runtime->RunFor(1);
    EXPECT_EQ(fight->setUps, 1);
}

TEST_F(ScreenManagerTest, BackButtonFollowsTheSwitches) {
    auto* go = GameObject::Create("Back");
    go->AddComponent<Animator>();
    go->AddComponent<CanvasGroup>();
    auto* back = go->AddComponent<MainMenuBackButton>();
    EXPECT_FALSE(back->canvasGroup->interactable);  // the animator starts hidden
    // The button exists before the manager's first frame, so it is there for the initial screen
    // too.
    Boot();
    // Screens 3 and 4 show the button while 0 and 1 hide it. The repeated 4 checks that switching
    // to the same screen leaves it shown. The 0.6 s after each step lets the switch finish, or the
    // next request would be dropped.
    const std::pair<int, bool> steps[] = {{3, true}, {1, false}, {4, true}, {4, true}, {0, false}};
    for (const auto& [index, shown] : steps) {
        manager->SwitchToScreen(index);
        runtime->RunFor(0.6);
        EXPECT_EQ(back->Shown(), shown) << index;
        EXPECT_EQ(back->canvasGroup->blocksRaycasts, shown) << index;
    }
}

TEST_F(ScreenManagerTest, MissingInitialScreenShowsNothing) {
    LogCapture log;
    // Written straight to the field, because SetInitialScreen would throw on 12.
    manager->initialScreenIndex = 12;
    Boot();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no initial screen 12"));
    EXPECT_EQ(manager->currentScreenIndex, -1);
    // The failed start must not leave a transition under way, or this request would be dropped.
    manager->SwitchToScreen(0);
    runtime->RunFor(0.6);
    EXPECT_TRUE(ShownState(a));
}

}  // namespace
