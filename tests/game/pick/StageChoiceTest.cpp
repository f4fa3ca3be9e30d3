/*
 * Drives three ways of choosing a stage: the carousel panel on the pick screen, the popup that
 * also draws a random foe, and a stand-alone pick screen. The tests call the button handlers
 * directly, let the fixture's clock run, then read indexes, texts, sprites and play logs back from
 * public fields. Both fixtures open the versus menu first, because the objects under test come
 * from it or are shown over it. Timing checks bracket a delay from both sides, so a change to a
 * delay in the game needs a change here too.
 */
#include <gtest/gtest.h>

#include "game/navigation/PopupManager.h"
#include "game/pick/StagePickScreen.h"
#include "game/pick/StageSelectionPopup.h"
#include "platform/engine/Input.h"
#include "tests/game/fight/FightRoadFixture.h"

using namespace Engine;

namespace {

// Panel() dereferences pick and its stagePanel without a check, so a test calls OpenMenu before it
// uses the helper.
class StageChoiceTest : public FightRoadTest {
protected:
    StageManager& Stages() { return *Game().Get<StageManager>(); }
    std::string StageName(int id) { return Stages().GetGameStage(id)->Name(); }
    StagePanel& Panel() { return *pick->stagePanel; }
};

TEST_F(StageChoiceTest, CarouselWrapsAtBothEndsAndOnlyMovesMakeASound) {
    Own({{kValdrin, 3}});
    OpenMenu(PlayMode::Versus);
    // With six stages the last index is 5, which the wrap checks below rely on.
    ASSERT_EQ(Stages().stageSet->Count(), 6);
    EXPECT_EQ(StagePanel::me, pick->stagePanel);
    EXPECT_EQ(Panel().currentStage, 0);
    EXPECT_EQ(Panel().stageNameText->text, StageName(0));
    // Showing stage 0 on opening is silent, so the count of 2 at the end belongs to the two
    // clicks.
    EXPECT_EQ(AudioPlayLog::Count("ui_selection"), 0);

    // Stepping back from 0 has to give 5. A bare C++ remainder would give -1 % 6 = -1, which is no
    // valid index.
    Panel().ClickNextStage(-1);
    EXPECT_EQ(Panel().currentStage, 5);
    EXPECT_EQ(Panel().stageNameText->text, StageName(5));
    EXPECT_EQ(Panel().stagePreview->sprite, Stages().GetGameStage(5)->Preview());
    Panel().ClickNextStage(1);
    EXPECT_EQ(Panel().currentStage, 0);
    EXPECT_EQ(AudioPlayLog::Count("ui_selection"), 2);
}

TEST_F(StageChoiceTest, ReadyLocksTheCarouselAndReachesTheFightScreen) {
    Own({{kValdrin, 3}});
    OpenMenu(PlayMode::Versus);
    // Set to true beforehand so that the false checked below must come from the ready action.
    FightScreen::playerWon = true;
    // Moving off stage 0 lets the last check tell a kept choice from a default one.
    Panel().ClickNextStage(1);
    Panel().ReadyButtonAction();
    // No frame has run since the press, so the buttons must be locked within the handler itself,
    // before the delayed transition.
    EXPECT_FALSE(Panel().prev->interactable);
    EXPECT_FALSE(Panel().next->interactable);
    EXPECT_FALSE(pick->backButton->interactable);
    EXPECT_TRUE(FightScreen::isStart);
    EXPECT_FALSE(FightScreen::playerWon);
    EXPECT_TRUE(pick->animator->GetBool("Fight"));
    EXPECT_EQ(AudioPlayLog::Last()->clip, "ui_continue");
    // The transition starts about one second after ready: none yet at 0.95 s, under way by 1.05 s.
    runtime->RunFor(0.95);
    EXPECT_FALSE(screens->transitioning);
    runtime->RunFor(0.1);
    EXPECT_TRUE(screens->transitioning);
    EXPECT_EQ(Current(), kFight);
    EXPECT_EQ(Panel().currentStage, 1);
}

class StageRouletteTest : public FightRoadTest {
protected:
    void SetUp() override {
        FightRoadTest::SetUp();
        OpenMenu(PlayMode::Versus, kMain);
    }
    // Counts the foe portrait's changes until `done` holds.
    int PortraitChanges(Image& portrait, const std::function<bool()>& done, double* seconds) {
        int changes = 0;
        // Holding the old sprite by shared_ptr keeps it alive, so a new sprite cannot take its
        // address and pass for the same one.
        std::shared_ptr<Sprite> last = portrait.sprite;
        const double start = Time::timeAsDouble();
        // The portrait is sampled once a frame, so a draw that repeats the sprite adds nothing to
        // the count. The five-second limit ends the loop if `done` stays false; `seconds` is
        // filled in either way.
        while (!done() && Time::timeAsDouble() - start < 5.0) {
            Frames(1);
            if (portrait.sprite != last) {
                ++changes;
                last = portrait.sprite;
            }
        }
        *seconds = Time::timeAsDouble() - start;
        return changes;
    }
};

TEST_F(StageRouletteTest, PopupShowsTheCyclicStageAndReportsTheLastFoeDrawn) {
    auto* popup = PopupManager::Instance()->ShowPopup<StageSelectionPopup>();
    ASSERT_NE(popup, nullptr);
    const std::vector<int> ids = Game().Get<StageManager>()->StageIdentifiers();
    ASSERT_EQ(popup->stageIdentifierList, ids);
    auto stageName = [&](int id) { return Game().Get<StageManager>()->GetGameStage(id)->Name(); };
    // Relative to the starting index the running totals are -1, -2, -7, -6, -5, -4, 2 and 15,
    // which pass the ends of a six-stage list by more than a lap in both directions.
    for (int step : {-1, -1, -5, 1, 1, 1, 6, 13}) {
        for (int i = 0; i < std::abs(step); ++i)
            step < 0 ? popup->DownButtonAction() : popup->UpButtonAction();
        const int n = static_cast<int>(ids.size());
        // The index may be negative or past the end, so it is folded into the list: -7 % 6 = -1,
        // -1 + 6 = 5, 5 % 6 = 5.
        const int at = ((popup->stageIndex % n) + n) % n;
        EXPECT_EQ(popup->stageText->text, stageName(ids[static_cast<std::size_t>(at)]))
            << popup->stageIndex;
    }
    popup->SetPlayerCharacter(kValdrin);
    EXPECT_EQ(popup->playerNameText->text, "Valdrin");
    // An id with no character leaves the name as it was.
    popup->SetPlayerCharacter(999);
    EXPECT_EQ(popup->playerNameText->text, "Valdrin");

    int reports = 0, foe = -1, stage = -1;
    // The listener refers to locals of this test, so it may be called only while the test body
    // runs.
    popup->OnStageSelected.Add([&](int f, int s) {
        ++reports;
        foe = f;
        stage = s;
    });
    const int expectedStage =
        popup->stageIdentifierList[static_cast<std::size_t>(((popup->stageIndex % 6) + 6) % 6)];
    popup->PlayButtonAction();
    EXPECT_FALSE(popup->foeUnknownPlate->activeSelf());
    double seconds = 0;
    const int changes = PortraitChanges(
        *popup->foePortraitImage, [&] { return reports > 0; }, &seconds);
    EXPECT_EQ(reports, 1);
    EXPECT_LE(changes, 20);  // a draw may repeat the fighter before it
    EXPECT_GE(changes, 15);
    // Twenty draws 0.1 s apart and a closing pause of 0.666 s make 2.666 s.
    EXPECT_NEAR(seconds, 20 * 0.1 + 0.666, 0.05);
    // The reported foe has to be the one left on display, not a further draw.
    EXPECT_EQ(popup->foeNameText->text, Catalogue().GetCharacter(foe).Name());
    EXPECT_EQ(popup->foePortraitImage->sprite, Catalogue().GetCharacter(foe).Portrait());
    EXPECT_EQ(stage, expectedStage);
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(StageRouletteTest, EscapeClosesThePopup) {
    auto* popup = PopupManager::Instance()->ShowPopup<StageSelectionPopup>();
    Frames(2);
    Input::PressKey(KeyCode::Escape);
    // Holding the key does nothing yet; the popup reacts to the release.
    Frames(2);
    EXPECT_FALSE(popup->IsClosing());
    Input::ReleaseKey(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(StageRouletteTest, StagePickScreenWrapsAndRaisesItsChoice) {
    Transform* canvas = &UiBuild::Canvas("OnlineCanvas", nullptr)->transform();
    StagePickScreen* screen = FightRoadScreens::BuildStagePickScreen(canvas);
    Frames(1);
    ASSERT_EQ(screen->stageIdentifierList.size(), 6u);
    // Back from 0 wraps to 5, then two steps forward give 0 and 1.
    screen->PreviousButtonAction();
    EXPECT_EQ(screen->selectedIndex, 5);
    screen->NextButtonAction();
    screen->NextButtonAction();
    EXPECT_EQ(screen->selectedIndex, 1);
    EXPECT_EQ(screen->stagePreviewImage->sprite,
              Game().Get<StageManager>()->GetGameStage(1)->Preview());
    int reports = 0, stage = -1;
    screen->OnStageWasSelected.Add([&](int, int s) {
        ++reports;
        stage = s;
    });
    screen->ContinueButtonAction();
    // The choice is raised between 2.5 s and 2.8 s after Continue.
    runtime->RunFor(2.5);
    EXPECT_EQ(reports, 0);
    runtime->RunFor(0.3);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(stage, 1);
}

}  // namespace
