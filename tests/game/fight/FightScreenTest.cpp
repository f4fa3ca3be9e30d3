/*
 * Takes the fight screen through the menu and checks its phrases, the gems it pays, where its
 * caption leads and which story chapter it stores. Report() is the usual way in: it fills the
 * static hand-over fields, marks a finished fight as newly reported unless an introduction is
 * wanted, and opens the menu on the fight screen. The hand-over has to be complete before the menu
 * opens, because the screen is set up from it on the way. From there the tests run the clock
 * forward, since the caption button and the screen changes come after delays.
 */
#include <gtest/gtest.h>

#include "game/fight/VersusModeEndPopup.h"
#include "platform/services/GameServices.h"
#include "tests/game/fight/FightRoadFixture.h"

using namespace Engine;

namespace {

class FightScreenTest : public FightRoadTest {
protected:
    // A fight between the two fighters is reported (or introduced) on the fight screen.
    void Report(PlayMode mode, int player1, int player2, bool won, bool start = false) {
        // Written before OpenMenu(), as the fight screen already reads these fields while the menu
        // is being opened.
        CharacterPickScreen::player1CharacterID = player1;
        CharacterPickScreen::player2CharacterID = player2;
        FightScreen::playerWon = won;
        FightScreen::isStart = start;
        // As the after-battle screen hands a finished fight over.
        if (!start)
            FightScreen::NewFightReported();
        OpenMenu(mode, kFight);
        // The definitions are built in; they load in a frame or two.
        runtime->RunUntil(
            [&] {
                // Phrase() dereferences both definitions, so the texts can be compared only after
                // both have loaded.
                return Catalogue().IsCharacterDownloaded(player1) &&
                       Catalogue().IsCharacterDownloaded(player2);
            },
            2.0);
        Frames(1);
    }
    // Builds the expected text from the character's name and the localized phrase; pick selects
    // which phrase of the definition is looked up. The definition must be loaded, which Report()
    // waits for.
    std::string Phrase(int id, const std::string& (*pick)(const CharacterDefinition&)) {
        const GameCharacter& c = Catalogue().GetCharacter(id);
        return FightScreen::PhraseMarkup(c.Name(),
                                         Localization::GetString(pick(*c.CharacterDefinition())));
    }
    static const std::string& Start(const CharacterDefinition& d) { return d.startFightPhrase; }
    static const std::string& Win(const CharacterDefinition& d) { return d.winFightPhrase; }
    static const std::string& Lose(const CharacterDefinition& d) { return d.loseFightPhrase; }
    // Presses through the button component, so the caption must already be showing: tests that use
    // this after Report() first run 1.1 s. A failed ASSERT leaves just this helper, and the
    // calling test goes on.
    void PressCaption() {
        ASSERT_TRUE(fight->captionButton->activeInHierarchy());
        ASSERT_TRUE(fight->captionButton->GetComponent<Button>()->Press());
        Frames(1);
    }
};

TEST_F(FightScreenTest, PhraseMarkupFramesTheNameBeforeThePhrase) {
    // Both tags close before the phrase, so the colour and the larger size apply to the name
    // alone.
    EXPECT_EQ(FightScreen::PhraseMarkup("Valdrin", "Hold."),
              "<color=black><size=140%>- Valdrin: </size></color>Hold.");
}

TEST_F(FightScreenTest, AVersusWinAtHeroPaysFourGemsOnceDespiteTheReSetUp) {
    // Set before Report(), because the bonus is paid during the set-up that happens inside it.
    Game().dificultyLevel = DificultyLevel::Hero;
    const int gems = Data().dragonSouls;
    Report(PlayMode::Versus, kValdrin, kImara, true);
    EXPECT_EQ(Data().dragonSouls, gems + 4);
    EXPECT_EQ(fight->title->text, "Versus");
    EXPECT_EQ(fight->captionText->text, "Continue");
    EXPECT_EQ(fight->player1Text->text, Phrase(kValdrin, &Win));
    EXPECT_EQ(fight->player2Text->text, Phrase(kImara, &Lose));
    EXPECT_EQ(fight->player1Image->sprite,
              Catalogue().GetCharacter(kValdrin).CharacterDefinition()->fightImage);

    runtime->RunFor(1.1);
    PressCaption();
    runtime->RunFor(2.5);  // hidden, set up again 0.9 s later
    EXPECT_EQ(Current(), kMain);
    // Report() announced one fight and its bonus is already paid. Without another
    // NewFightReported() this set-up must leave the gems at +4 and not make them +8.
    fight->SetUp();
    EXPECT_EQ(Data().dragonSouls, gems + 4);
}

// A survival run or a chapter fight reports on its own screens and comes back to a menu whose
// fight screen is refreshed while the scene is built: that refresh reports no fight.
TEST_F(FightScreenTest, AMenuEnteredAfterAFightReportedElsewherePaysNothing) {
    const struct {
        PlayMode mode;
        ScreenIndex opensOn;
        bool lostReportBefore;  // the last report on the fight screen was a loss
    } cases[] = {{PlayMode::Survival, kMain, false},
                 {PlayMode::Story, kMain, false},
                 {PlayMode::Survival, kMain, true},
                 {PlayMode::Versus, kPick, true}};
    // Each case hands over a win through the static fields alone, without NewFightReported(), so
    // the gems must stay the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ResetHandOver();
        const int gems = Data().dragonSouls;
        // The loss uses up its own report. The win written below must not be taken for the result
        // of that earlier report.
        if (c.lostReportBefore) {
            Report(PlayMode::Versus, kValdrin, kImara, false);
            EXPECT_EQ(Data().dragonSouls, gems);
        }
        CharacterPickScreen::player1CharacterID = kValdrin;
        CharacterPickScreen::player2CharacterID = kImara;
        FightScreen::playerWon = true;
        OpenMenu(c.mode, c.opensOn);
        Frames(2);
        EXPECT_EQ(Data().dragonSouls, gems);
        // Showing the fight screen later, and running past its delays, must not pay either.
        screens->SwitchToScreen(kFight);
        runtime->RunFor(2.0);
        EXPECT_EQ(Data().dragonSouls, gems);
    }
}

TEST_F(FightScreenTest, WinBonusFollowsTheDifficulty) {
    // The first entry spells out std::pair so that the element type can be deduced from it; the
    // braced entries after it convert to that type.
    for (auto [level, gems] : {std::pair{DificultyLevel::Beginner, 1},
                               {DificultyLevel::Normal, 2},
                               {DificultyLevel::Profesional, 3},
                               {DificultyLevel::Hero, 4},
                               {DificultyLevel::God, 5}}) {
        Game().dificultyLevel = level;
        EXPECT_EQ(FightScreen::WinBonus(), gems);
    }
}

TEST_F(FightScreenTest, ALossShowsTheWayBackAndPaysNothing) {
    const int gems = Data().dragonSouls;
    Report(PlayMode::Versus, kValdrin, kImara, false);
    EXPECT_EQ(fight->captionText->text, "Back to the menu");
    EXPECT_EQ(Data().dragonSouls, gems);
    // The phrases follow the result: with playerWon false, player 1 speaks the losing line and
    // player 2 the winning one.
    EXPECT_EQ(fight->player1Text->text, Phrase(kValdrin, &Lose));
    EXPECT_EQ(fight->player2Text->text, Phrase(kImara, &Win));
    runtime->RunFor(1.1);
    PressCaption();
    runtime->RunFor(0.6);
    EXPECT_EQ(Current(), kMain);
}

TEST_F(FightScreenTest, BeforeAFightBothSidesShowTheirStartPhrases) {
    const int gems = Data().dragonSouls;
    // The win flag is true on purpose: an introduction ignores it, shows start phrases on both
    // sides and pays nothing, as Report() announces no fight when start is set.
    Report(PlayMode::Versus, kValdrin, kValdrin, true, /*start=*/true);
    EXPECT_EQ(fight->captionText->text, "Fight!");
    EXPECT_EQ(fight->player1Text->text, Phrase(kValdrin, &Start));
    EXPECT_EQ(fight->player2Text->text, Phrase(kValdrin, &Start));
    EXPECT_EQ(Data().dragonSouls, gems);
    // The caption button comes a second after the screen.
    EXPECT_FALSE(fight->captionButton->activeSelf());
    runtime->RunFor(1.05);
    EXPECT_TRUE(fight->captionButton->activeSelf());
}

TEST_F(FightScreenTest, AStoryWinOnChapterTwoOfFiveMovesToTheThirdOpponent) {
    // Chapters count from 1 and the list from 0. Chapter 2 is fighter 30 at index 1; winning it
    // leads to chapter 3, fighter 1 at index 2.
    const std::vector<int> opponents{48, 30, 1, 27, 5};
    Data().currentChapterIdentifier = 2;
    Game().gameMode = PlayMode::Story;
    Report(PlayMode::Story, kValdrin, 30, true);
    // The list is replaced after Report() has opened the menu, so the screen is set up once more
    // with it in place.
    pick->storyChaptersCharacterIdentifiers = opponents;
    fight->SetUp();
    EXPECT_EQ(fight->title->text, "Chapter #2");
    runtime->RunFor(1.1);
    PressCaption();
    // The hand-over for the next fight is ready right after the press, while the new texts are
    // checked a second later, once the screen has been shown again.
    EXPECT_TRUE(FightScreen::isStart);
    EXPECT_EQ(CharacterPickScreen::player2CharacterID, 1);
    EXPECT_EQ(Data().currentChapterIdentifier, 3);
    runtime->RunFor(1.0);  // shown again, then set up for the new opponent
    EXPECT_EQ(Current(), kFight);
    EXPECT_EQ(fight->title->text, "Chapter #3");
    EXPECT_EQ(fight->captionText->text, "Fight!");
}

// The next chapter shown is the stored one: a game closed on it does not go back a chapter.
TEST_F(FightScreenTest, TheStoryProgressIsStoredWithTheWin) {
    MakeGuestIdentity();
    Data().currentChapterIdentifier = 2;
    Report(PlayMode::Story, kValdrin, 30, true);
    pick->storyChaptersCharacterIdentifiers = {48, 30, 1, 27, 5};
    runtime->RunFor(1.1);
    PressCaption();
    // Gives the save time to be written. StoredGame() is checked because Data() would hold 3 even
    // if nothing had been stored.
    runtime->RunFor(0.5);
    EXPECT_EQ(StoredGame().currentChapterIdentifier, 3);

    // The end of the story, back to its first chapter, is stored as well.
    Data().currentChapterIdentifier = 5;
    // The press above turned isStart on for the next opponent, so both flags are written again to
    // make this a finished, won fight. Chapter 5 is the last of five.
    FightScreen::isStart = false;
    FightScreen::playerWon = true;
    fight->OnPressCaption();
    runtime->RunFor(0.5);
    EXPECT_EQ(StoredGame().currentChapterIdentifier, 1);
    EXPECT_TRUE(StoredGame().Achievement(SavedData::ACHIEVEMENT_STORY_LEGEND));
}

TEST_F(FightScreenTest, BeatingTheLastOpponentUnlocksTheLegendOnceAndStartsTheStoryAgain) {
    Report(PlayMode::Story, kValdrin, 48, true);
    pick->storyChaptersCharacterIdentifiers = {48, 30};
    // The story is finished twice: the achievement stays set, but its unlock may be requested just
    // once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // With two opponents, chapter 2 is the last. No opponent follows, so the counter returns
        // to 1 and the win screen comes up.
        Data().currentChapterIdentifier = 2;
        FightScreen::isStart = false;
        FightScreen::playerWon = true;
        fight->OnPressCaption();
        EXPECT_EQ(Data().currentChapterIdentifier, 1);
        EXPECT_TRUE(Data().Achievement(SavedData::ACHIEVEMENT_STORY_LEGEND));
        runtime->RunFor(0.6);
        // The victory is shown on the win screen, whose caption leads to the main screen.
        ASSERT_EQ(Current(), kWin);
        EXPECT_EQ(win->title->text, "Victory!");
        EXPECT_EQ(win->captionText->text, "Back to the menu");
        EXPECT_EQ(win->player1Text->text, Phrase(kValdrin, &Win));
        win->OnPressCaption();
        runtime->RunFor(0.6);
        EXPECT_EQ(Current(), kMain);
        screens->SwitchToScreen(kFight);
        runtime->RunFor(0.6);
    }
    const auto& unlocked = PlatformServices::GameServices::Asked().unlockedAchievements;
    // Counted rather than searched for, because a second request from the second round would make
    // this 2.
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), "achievement_super_hero_legend"), 1);
}

TEST_F(FightScreenTest, AChapterCounterOutsideTheListStartsAtTheFirstOpponent) {
    Report(PlayMode::Story, kValdrin, 30, true);
    pick->storyChaptersCharacterIdentifiers = {48, 30, 1};
    // Three opponents allow chapters 1 to 3. The values 4 and 9 lie past the end, 0 and -3 before
    // the start; each must lead to fighter 48 and chapter 1 instead of indexing outside the list.
    for (int counter : {4, 9, 0, -3}) {
        SCOPED_TRACE(counter);
        Data().currentChapterIdentifier = counter;
        FightScreen::isStart = false;
        FightScreen::playerWon = true;
        fight->OnPressCaption();
        EXPECT_EQ(CharacterPickScreen::player2CharacterID, 48);
        EXPECT_EQ(Data().currentChapterIdentifier, 1);
        runtime->RunFor(1.0);
    }
}

TEST_F(FightScreenTest, AStoryLossLeadsToTheMainScreen) {
    Data().currentChapterIdentifier = 1;
    Report(PlayMode::Story, kValdrin, 48, false);
    runtime->RunFor(1.1);
    PressCaption();
    // A flag still false shows that the press prepared no further fight.
    EXPECT_FALSE(FightScreen::isStart);
    EXPECT_EQ(Data().currentChapterIdentifier, 1);
    runtime->RunFor(0.6);
    EXPECT_EQ(Current(), kMain);
}

TEST_F(FightScreenTest, OnTheOnlineClientTheBonusFollowsTheClientsOwnResult) {
    Game().isNetworkHost = false;
    Game().dificultyLevel = DificultyLevel::Normal;
    const int gems = Data().dragonSouls;
    // The client's own fighter (player 2) won: the host's lost.
    Report(PlayMode::Online, kImara, kValdrin, true);
    EXPECT_EQ(Data().dragonSouls, gems + 2);
    EXPECT_EQ(fight->captionText->text, "Continue");
    // playerWon is the result of the local player, and a client fights as player 2. The same true
    // that gives player 1 the winning phrase on a host gives it to player 2 here.
    EXPECT_EQ(fight->player1Text->text, Phrase(kImara, &Lose));
    EXPECT_EQ(fight->player2Text->text, Phrase(kValdrin, &Win));

    // A second, freshly reported fight, this time lost: payment needs both a new report and a win.
    FightScreen::NewFightReported();
    FightScreen::playerWon = false;
    fight->SetUp();
    EXPECT_EQ(Data().dragonSouls, gems + 2);
    EXPECT_EQ(fight->captionText->text, "Back to the menu");
}

TEST_F(FightScreenTest, TheHostIsPaidForItsOwnWin) {
    Game().isNetworkHost = true;
    const int gems = Data().dragonSouls;
    Report(PlayMode::Online, kImara, kValdrin, true);
    // No difficulty is chosen in this test; one gem is the Beginner bonus.
    EXPECT_EQ(Data().dragonSouls, gems + 1);
    EXPECT_EQ(fight->player1Text->text, Phrase(kImara, &Win));
}

TEST_F(FightScreenTest, VersusEndExperienceFollowsTheFoesEffectiveLevel) {
    // The experience rises by 15 at levels 2 and 4 and stays level in between: 20, 20, 35, 35, 50,
    // 50.
    for (auto [level, experience] : {std::pair{0, 20}, {1, 20}, {2, 35}, {3, 35}, {4, 50}, {5, 50}})
        EXPECT_EQ(VersusModeEndPopup::WinExperience(level), experience) << level;
}

}  // namespace
