/*
 * Takes a story run through its screens: choosing a chapter, the map of combats, a refused battle,
 * healing and reviving, and the victory. Health, lives, the stored chapter or the last result are
 * written first, and then the menu is entered on the wanted screen, which acts on that state as it
 * opens. The story manager keeps its state across these entries, whereas screens and popups are
 * looked up again after each one. A box left open would spoil the next lookup, so tests that go on
 * afterwards close or destroy it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/CharacterManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/WinScreen.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/YesNoPopup.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/story/ChapterButton.h"
#include "game/story/StoryChapterProgressScreen.h"
#include "game/story/StoryChapterSelectionScreen.h"
#include "game/story/StoryCombatButton.h"
#include "game/story/StoryModeManager.h"
#include "game/widgets/ChildEnabler.h"
#include "game/widgets/TeamCharacterHealthBar.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace {

// The main menu's story screens over the shipped chapters. Chapter 0: combat 1, combat 2,
// reward 3, combat 4, combat 5 ("FinalBattleNode").
class StoryScreensTest : public MenuFixture {
protected:
    StoryModeManager& Story() { return *GameManager::Instance()->Get<StoryModeManager>(); }
    // Writes the fields directly, past the clamping setters, and does so before the menu is
    // entered because the screen settles spent health while it opens. The returned screen belongs
    // to this entry, so a later entry needs a new call.
    StoryChapterProgressScreen* OpenProgress(float health, int lifes) {
        Story().playerCharacterHealth = health;
        Story().playerCharacterLifes = lifes;
        EnterMainMenu(GameScreen::StoryProgress);
        return ScreenOf<StoryChapterProgressScreen>();
    }
    // Null when no message box is open, which tests use to prove that nothing was shown.
    MessageBoxPopup* Box() { return PopupManager::Instance()->GetPopup<MessageBoxPopup>(); }
    float Bar(StoryChapterProgressScreen* s) { return s->characterHealth->FillRatio(); }
    // Lives are drawn as enabled child objects, so counting those reads what the player sees and
    // not the stored number.
    int Lifes(StoryChapterProgressScreen* s) {
        return s->characterLifes->CurrentEnabledChildCount();
    }
};

// Health below 0.0001 counts as spent: 0.00005 with 2 lives turns into full health and 1 life,
// while exactly 0.0001 is left alone. The last life can be spent too, giving full health with 0
// lives.
TEST_F(StoryScreensTest, TheRebuildSpendsALifeOnSpentHealthOrLosesTheChapter) {
    const struct {
        float health;
        int lifes;
        float health_after;
        int lifes_after;
    } cases[] = {
        {0.0f, 2, 1.0f, 1},
        {0.0f, 1, 1.0f, 0},
        {0.00005f, 2, 1.0f, 1},
        {0.0001f, 2, 0.0001f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        auto* progress = OpenProgress(c.health, c.lifes);
        EXPECT_FLOAT_EQ(Story().CurrentHealth(), c.health_after);
        EXPECT_EQ(Story().CurrentLifes(), c.lifes_after);
        EXPECT_FLOAT_EQ(Bar(progress), c.health_after);
        EXPECT_EQ(Lifes(progress), c.lifes_after);
        // A life was there to pay in every case, even the last one, so the chapter is not lost and
        // no box appears.
        EXPECT_EQ(Box(), nullptr);
    }
}

// With no life to spend, health stays at 0 and the loss is announced. The chapter ends only when
// the box is accepted, not when it opens.
TEST_F(StoryScreensTest, NoLifeLeftOpensTheChapterLostBoxWhoseCloseEndsTheChapterOnce) {
    auto* progress = OpenProgress(0.0f, 0);
    int ends = 0;
    progress->OnCurrentStoryChapterEnd.Add([&] { ++ends; });
    EXPECT_EQ(Story().CurrentLifes(), 0);
    EXPECT_FLOAT_EQ(Story().CurrentHealth(), 0.0f);
    EXPECT_FLOAT_EQ(Bar(progress), 0.0f);
    MessageBoxPopup* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TitleText(), Localization::GetString("Popup.ChapterLose.Title"));
    EXPECT_EQ(box->ButtonText(), Localization::GetString("UI.Button.Continue"));
    box->acceptButton->Press();
    // Frames run after the press so that a second end event, if one were raised late, would be
    // counted as well.
    Frames(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(StoryScreensTest, CombatNodesGetButtonsInMapOrderAndPressesSelectThem) {
    auto* progress = OpenProgress(1.0f, 2);
    std::vector<int> ids;
    for (const auto& b : progress->chapterStoryCombatButtons)
        ids.push_back(b->Identifier());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 5}));  // the reward node 3 has none
    // Buttons follow the node order, so the last one belongs to combat 5. It is green before any
    // combat has been chosen.
    StoryCombatButton* final = progress->chapterStoryCombatButtons.back().Get();
    EXPECT_EQ(final->transform().parent()->gameObject().name(), "FinalBattleNode");
    EXPECT_EQ(final->backgroundImage->color, Engine::Color(0, 1, 0, 1));

    StoryCombatButton::OnPress(3);  // the reward node: nothing changes
    EXPECT_EQ(Story().CurrentCombatNode(), nullptr);
    EXPECT_EQ(final->backgroundImage->color, Engine::Color(0, 1, 0, 1));
    // Index 1 is the button of combat 2. The press goes through the same selection as the static
    // call above, but this node is a combat and is accepted.
    progress->chapterStoryCombatButtons[1]->StoryCombatButtonAction();
    ASSERT_NE(Story().CurrentCombatNode(), nullptr);
    EXPECT_EQ(Story().CurrentCombatNode()->Identifier(), 2);
    EXPECT_TRUE(progress->chapterStoryCombatButtons[1]->Selected());
    EXPECT_FALSE(final->Selected());
    // Choosing another combat repaints the final button too, from the first entry of its colour
    // list.
    EXPECT_EQ(final->backgroundImage->color, final->backgroundColors[0]);

    final->SetCrossedOut(true);
    EXPECT_FALSE(final->Interactable());
    EXPECT_TRUE(final->crossOutImage->activeSelf());
}

// Healing needs missing health and reviving needs a missing life. At 0.99985 only 0.00015 is
// missing, which is already enough to heal, and 1 life is below the maximum of 2.
TEST_F(StoryScreensTest, ItemButtonsFollowHealthAndLives) {
    const struct {
        float health;
        int lifes;
        bool heal;
        bool revive;
    } cases[] = {{1.0f, 2, false, false}, {0.99985f, 1, true, true}};
    for (const auto& c : cases) {
        auto* progress = OpenProgress(c.health, c.lifes);
        // The buttons are read after one frame has run on the opened screen, not straight after
        // the entry.
        Frames(1);
        EXPECT_EQ(progress->healButton->interactable, c.heal) << c.health;
        EXPECT_EQ(progress->reviveButton->interactable, c.revive) << c.lifes;
    }
}

TEST_F(StoryScreensTest, ABattleFailureIsShownOnlyWhileTheScreenIsShown) {
    auto* progress = OpenProgress(1.0f, 2);
    // Without a chosen combat the battle is refused at once.
    progress->BattleButtonAction();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->CaptionText(), StoryModeManager::kNoCombatMessage);
    EXPECT_EQ(progress->battleButtonText->text, Localization::GetString("UI.Button.Battle"));
    EXPECT_TRUE(progress->Interactable());
    Box()->acceptButton->Press();
    // Gives the accepted box time to go away, so the next box found is a new one and not this one
    // still closing.
    runtime->RunFor(1.2);

    // Puts the screen into its waiting state by hand, locked and with the loading label, so the
    // failure has something visible to restore.
    progress->SetInteractable(false);
    progress->battleButtonText->text = Localization::GetString("UI.Button.Loading");
    // Raised on the fight manager, so the message reaches the screen by the same route as a real
    // failed preparation.
    GameManager::Instance()->Get<FightManager>()->OnFightPreparationFail("No stage.");
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->TitleText(), "Error");
    EXPECT_EQ(Box()->CaptionText(), "No stage.");
    EXPECT_EQ(progress->battleButtonText->text, Localization::GetString("UI.Button.Battle"));
    EXPECT_TRUE(progress->Interactable());

    // A versus fight's failure while the menu is on another screen opens no "Error" box here.
    Box()->acceptButton->Press();
    runtime->RunFor(1.2);
    EnterMainMenu(GameScreen::Main);
    GameManager::Instance()->Get<FightManager>()->OnFightPreparationFail("Versus failed.");
    EXPECT_EQ(Box(), nullptr);
}

// A stored -1 means no chapter is under way, so any choice is confirmed at once. Otherwise only
// the same chapter is, and a different one asks first. Chapter 0 is a real stored value: with 0
// stored, choosing 1 still asks.
TEST_F(StoryScreensTest, ContinueConfirmsTheStoredChapterOrAsksFirst) {
    const struct {
        int stored;
        int chapterIndex;
        bool confirms;
    } cases[] = {{-1, 2, true}, {2, 2, true}, {2, 1, false}, {0, 0, true}, {0, 1, false}};
    for (const auto& c : cases) {
        // Packs both values into one label: stored 2 with index 1 reads 21, and stored -1 with
        // index 2 reads -8.
        SCOPED_TRACE(c.stored * 10 + c.chapterIndex);
        GameManager::Instance()->savedData().currentChapterIdentifier = c.stored;
        EnterMainMenu(GameScreen::StoryChapterSelection);
        auto* selection = ScreenOf<StoryChapterSelectionScreen>();
        ASSERT_GE(selection->chapterButtons.size(), 3u);
        EXPECT_TRUE(selection->chapterButtons[0]->IsSelected());  // shown: the first is chosen
        // The event is static and carries the button, so the selection is made without a press.
        // The first button must lose its mark unless it was the one chosen.
        ChapterButton::OnChapterButtonClick(selection->chapterButtons[c.chapterIndex].Get());
        EXPECT_EQ(selection->chapterButtons[0]->IsSelected(), c.chapterIndex == 0);
        EXPECT_EQ(selection->mapPreviewHolder->childCount() > 0, true);
        std::vector<int> confirmed;
        selection->OnContinueConfirm.Add(
            [&](StoryChapter* chapter) { confirmed.push_back(chapter->Identifier()); });
        selection->ContinueButtonAction();
        EXPECT_EQ(confirmed.size(), c.confirms ? 1u : 0u);
        EXPECT_EQ(PopupManager::Instance()->GetPopup<YesNoPopup>() != nullptr, !c.confirms);
        // Destroyed at once instead of closed over time, because the next case would otherwise
        // find this popup and misread it as its own.
        if (auto* popup = PopupManager::Instance()->GetPopup<YesNoPopup>())
            Engine::DestroyImmediate(&popup->gameObject());
        Frames(1);
    }
}

TEST_F(StoryScreensTest, AConfirmedChapterStartsARunOnItsMap) {
    GameManager::Instance()->savedData().currentChapterIdentifier = -1;
    EnterMainMenu(GameScreen::StoryChapterSelection);
    auto* selection = ScreenOf<StoryChapterSelectionScreen>();
    ChapterButton::OnChapterButtonClick(selection->chapterButtons[1].Get());
    // Stands for health left from an earlier run. Confirming must replace it with full health and
    // 2 lives, not carry it over.
    Story().playerCharacterHealth = 0.2f;
    selection->ContinueButtonAction();
    // The change to the map screen takes time, so the screen and the run are checked only after
    // it.
    runtime->RunFor(1.0);
    EXPECT_EQ(Shown(), "StoryChapterProgressScreen");
    EXPECT_EQ(Story().CurrentStoryChapterTemplate()->Identifier(), 1);
    EXPECT_FLOAT_EQ(Story().CurrentHealth(), 1.0f);
    EXPECT_EQ(Story().CurrentLifes(), 2);
    EXPECT_EQ(ScreenOf<StoryChapterProgressScreen>()->chapterStoryCombatButtons.size(), 4u);
}

// Healing adds 0.5 up to 1.0, so 0.7 gives 1.0 and 0.3 gives 0.8. Reviving adds one life up to 2,
// so 2 stays 2 and 0 becomes 1. The accept handlers are called directly, without opening their
// popups.
TEST_F(StoryScreensTest, HealAndReviveStayWithinTheirClamps) {
    auto* progress = OpenProgress(0.7f, 2);
    const struct {
        float health;
        float healed;
    } heals[] = {{0.7f, 1.0f}, {0.3f, 0.8f}};
    for (const auto& h : heals) {
        Story().playerCharacterHealth = h.health;
        progress->HealPopup_OnPopupAccept();
        EXPECT_FLOAT_EQ(Story().CurrentHealth(), h.healed) << h.health;
        EXPECT_FLOAT_EQ(Bar(progress), h.healed);
    }
    const struct {
        int lifes;
        int revived;
    } revives[] = {{2, 2}, {0, 1}};
    for (const auto& r : revives) {
        Story().playerCharacterLifes = r.lifes;
        progress->RevivePopup_OnPopupAccept();
        EXPECT_EQ(Story().CurrentLifes(), r.revived) << r.lifes;
        EXPECT_EQ(Lifes(progress), r.revived);
    }
    Frames(1);
    EXPECT_EQ(progress->chapterStoryCombatButtons.size(), 4u);  // the map was rebuilt once each
}

// Victory needs both a win and the final combat: losing on node 5 or winning on node 1 returns to
// the map.
TEST_F(StoryScreensTest, AChapterWonOnItsFinalCombatOpensOnTheVictory) {
    constexpr int kValdrin = 10;
    const struct {
        int node;
        bool won;
        const char* screen;
    } cases[] = {
        {5, true, "WinScreen"},
        {5, false, "StoryChapterProgressScreen"},
        {1, true, "StoryChapterProgressScreen"},
    };
    // The run's fighter has just fought: its definition is in memory.
    CharacterManager* catalogue = GameManager::Instance()->Get<CharacterManager>();
    // The definition arrives asynchronously, so the test waits up to two seconds for it before any
    // case enters the menu.
    catalogue->RetrieveFullCharacter(kValdrin);
    ASSERT_TRUE(runtime->RunUntil([&] { return catalogue->IsCharacterDownloaded(kValdrin); }, 2.0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node * 10 + c.won);
        // Each case follows the order of a real run: start it, choose the combat, record the
        // result, then enter the menu. The new start also keeps the previous case's result out of
        // this one.
        Story().StartChapterRun(Story().storyChapterTemplates.at(0).Get(), kValdrin);
        Story().InitializeStoryCombat(c.node);
        ASSERT_EQ(Story().CurrentCombatNode()->Identifier(), c.node);
        Story().RecordCombatResult(c.won, 0.6f);
        EnterMainMenu(GameScreen::StoryProgress);
        EXPECT_EQ(Shown(), c.screen);
        if (!c.won || c.node != 5)
            continue;
        auto* win = ScreenOf<WinScreen>();
        EXPECT_EQ(win->title->text, "Victory!");
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix and leaves the rest of the caption free.
        EXPECT_EQ(win->player1Text->text.rfind("<color=black><size=140%>- Valdrin: ", 0), 0u)
            << win->player1Text->text;
        // The victory writes the run's fighter into the static pick.
        EXPECT_EQ(CharacterPickScreen::player1CharacterID, kValdrin);
        win->OnPressCaption();
        runtime->RunFor(1.0);
        EXPECT_EQ(Shown(), "MainScreen");
    }
    // The pick is static and outlives the fixture, so it is put back to 0 for the tests that
    // follow.
    CharacterPickScreen::player1CharacterID = 0;
}

}  // namespace
