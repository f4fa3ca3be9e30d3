/*
 * Checks what the player sees and gets once a fight is over: the end popups with their texts and
 * buttons, the bonus, the advert and the screen the main menu opens on. Most tests open the menu
 * scene, start a fight directly in the fight package, set the static hand-over fields by hand,
 * then open an end popup or a CustomAfterBattleScreen and read the result. The first test takes
 * the opposite way, from the fight screen to a loaded stage. The package, its events and the
 * hand-over fields are static, so the fixtures reset them around each test. Popups and scenes need
 * time to come and go, hence the Frames and RunFor calls between an action and its check.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/fight/CustomAfterBattleScreen.h"
#include "game/fight/FightManager.h"
#include "game/fight/StoryModeEndPopup.h"
#include "game/fight/VersusModeEndPopup.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "platform/fight/TouchControls.h"
#include "platform/services/AdMediation.h"
#include "tests/game/fight/FightRoadFixture.h"

using namespace Engine;

namespace {

class FightResultsTest : public FightRoadTest {
protected:
    // The package and its events are static and would keep what earlier tests left in them. The
    // seed is set after Reset so that it applies to the fresh state.
    void SetUp() override {
        FightRoadTest::SetUp();
        Fight::Package::Reset();
        Fight::Events::ClearAll();
        Fight::Package::SetSeed(5);
    }
    // Handlers that this test's objects added to the static events must not be called during the
    // next test, when those objects are gone.
    void TearDown() override {
        FightRoadTest::TearDown();
        Fight::Package::Reset();
        Fight::Events::ClearAll();
    }
    // Dereferences without a check, so call it only while the game manager and its FightManager
    // exist, from the end of the base SetUp on.
    FightManager& Fights() { return *Game().Get<FightManager>(); }
    // A fight of the package's own two records is running.
    void StartPackageFight() {
        auto config = Fight::Package::Config();
        Fight::Package::SetPlayer1(config->characters[0]);
        Fight::Package::SetPlayer2(config->characters[1]);
        Fight::Package::SetStage(config->stages[0]);
        // In a helper, a failed ASSERT_TRUE leaves only the helper; the calling test runs on.
        ASSERT_TRUE(Fight::Package::StartGame());
    }
    // The frame after showing lets the popup fill in its texts before the caller reads them.
    VersusModeEndPopup* OpenEndPopup() {
        auto* popup = PopupManager::Instance()->ShowPopup<VersusModeEndPopup>();
        Frames(1);
        return popup;
    }
};

TEST_F(FightResultsTest, WithoutAStagePanelTheFightIsOnARandomStageAgainstTheLevelledFoe) {
    Game().dificultyLevel = DificultyLevel::Hero;
    std::set<int> stages;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // These fields stand in for a visit to the pick screen. They are set before the scene
        // opens, since it opens straight on the fight screen, and again each round so that no
        // round depends on the one before.
        CharacterPickScreen::player1CharacterID = kValdrin;
        CharacterPickScreen::player2CharacterID = kImara;
        FightScreen::isStart = true;
        OpenMenu(PlayMode::Versus, kFight);
        // A scene of the fight screen alone: no stage panel.
        StagePanel::me.Reset();
        runtime->RunFor(1.1);
        fight->OnPressCaption();
        EXPECT_EQ(fight->animator->TriggerCount("Fight"), 1);
        // The press does not request the fight at once: 0.6 s later nothing is being prepared yet.
        // After 0.7 s in all, the stage gets up to 5 more seconds to load.
        runtime->RunFor(0.6);
        EXPECT_FALSE(Fights().IsPreparing());
        runtime->RunFor(0.1);
        ASSERT_TRUE(runtime->RunUntil([&] { return Fights().LoadedStage(); }, 5.0));
        EXPECT_EQ(Fights().FoeEffectiveLevel(), 4);
        int stage = -1;
        // The fight manager holds the chosen definition but not its identifier, so the identifier
        // is found by comparing definitions. It stays -1 when no stage of the catalogue matches.
        for (int id : Game().Get<StageManager>()->StageIdentifiers())
            if (Game().Get<StageManager>()->GetGameStage(id)->StageDefinition() ==
                Fights().stageDefinition)
                stage = id;
        ASSERT_GE(stage, 0);
        stages.insert(stage);
        Frames(2);
    }
    // The set keeps distinct identifiers only: six rounds on one stage would leave a size of 1 and
    // fail.
    EXPECT_GT(stages.size(), 1u);
}

TEST_F(FightResultsTest, VersusEndExperienceFollowsTheFoesEffectiveLevel) {
    OpenMenu(PlayMode::Versus, kMain);
    StartPackageFight();
    // Foe levels 1, 3 and 4 give three different rewards; a later test finds level 5 paying the
    // same 50 as level 4.
    for (auto [level, text] :
         {std::pair{1, "+20 XP"}, std::pair{3, "+35 XP"}, std::pair{4, "+50 XP"}}) {
        SCOPED_TRACE(level);
        Fights().SetFoeCustomLevel(level);
        VersusModeEndPopup* popup = OpenEndPopup();
        ASSERT_NE(popup, nullptr);
        // Nobody has been hit in the fight just started, so the player still stands, and the popup
        // counts that as a win.
        EXPECT_TRUE(popup->won);
        EXPECT_EQ(popup->titleText->text, "You win!");
        EXPECT_EQ(popup->experienceText->text, text);
        EXPECT_NE(popup->statsText_Left->text.find("You: 0"), std::string::npos);
        EXPECT_EQ(popup->statsText_ComboInfo->text, "Best combo: 0 hits");
        EXPECT_TRUE(popup->repeatButton->activeSelf());
        EXPECT_FALSE(Fight::TouchControls::IsVisible());
        // Retry begins a close that takes about a second, so 1.1 s pass before the next level
        // opens its popup.
        popup->RetryButtonAction();
        EXPECT_TRUE(popup->IsClosing());
        runtime->RunFor(1.1);
    }
}

TEST_F(FightResultsTest, VersusEndReadsThisDevicesSide) {
    OpenMenu(PlayMode::Online, kMain);
    StartPackageFight();
    // Only player 1 is knocked out. The host plays that side and has lost, while the same fight is
    // a win for the client.
    Fight::Package::GetControls(1)->currentLifePoints = 0;
    Game().isNetworkHost = true;
    VersusModeEndPopup* lost = OpenEndPopup();
    EXPECT_FALSE(lost->won);
    EXPECT_EQ(lost->titleText->text, "You lose");
    EXPECT_EQ(lost->experienceText->text, "No experience this time");
    EXPECT_FALSE(lost->repeatButton->activeSelf());
    EXPECT_FALSE(lost->charactersButton->activeSelf());
    // The client plays player 2, who still stands.
    Game().isNetworkHost = false;
    EXPECT_TRUE(OpenEndPopup()->won);
}

TEST_F(FightResultsTest, VersusEndMainMenuTellsAboutExperienceOnceAfterAWin) {
    OpenMenu(PlayMode::Versus, kMain);
    StartPackageFight();
    // Both passes share one saved game and one running fight, so the second differs from the first
    // only in that the message has already been shown.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        VersusModeEndPopup* popup = OpenEndPopup();
        popup->MainMenuButtonAction();
        EXPECT_EQ(Game().mainMenuInitialScreen, GameScreen::Main);
        auto* box = PopupManager::Instance()->GetPopup<MessageBoxPopup>();
        if (time == 0) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->TitleText(), "Well fought!");
            EXPECT_EQ(box->ButtonText(), "OK");
            box->acceptButton->Press();
        } else {
            // The first pass's box may still be on its way out, so a closing box counts as no new
            // message.
            EXPECT_TRUE(box == nullptr || box->IsClosing());
        }
        runtime->RunFor(1.5);
    }
}

TEST_F(FightResultsTest, AfterBattleShowsAnAdvertUnlessThePlayerPaidAndReturnsToTheFightScreen) {
    // An online fight still reports on the fight screen.
    Game().isNetworkHost = true;
    OpenMenu(PlayMode::Online, kMain);
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid);
        Data().realPurchaseMade = paid;
        // An advert is made ready in both passes, so that its absence in the paid pass comes from
        // the purchase and not from having none to show.
        PlatformServices::AdMediation::SetInterstitialLoaded(true);
        // The counter runs on across passes, so the check compares with this value: one more show
        // when unpaid, the same number when paid.
        const int shows = PlatformServices::AdMediation::Asked().interstitialShows;
        // Both fields start with the opposite of what is expected below, so the checks prove that
        // OnShow changed them.
        FightScreen::isStart = true;
        Game().mainMenuInitialScreen = GameScreen::Main;
        // This screen is not among the four the menu's manager holds, so the test calls OnShow
        // itself.
        auto* after = GameObject::Create("AfterBattle")->AddComponent<CustomAfterBattleScreen>();
        after->OnShow();
        EXPECT_EQ(PlatformServices::AdMediation::Asked().interstitialShows, shows + (paid ? 0 : 1));
        EXPECT_FALSE(FightScreen::isStart);
        EXPECT_EQ(Game().mainMenuInitialScreen, GameScreen::FightScreen);
        Frames(1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
        // With the frame above, this gives the reloaded menu the same four frames that OpenMenu
        // allows.
        Frames(3);
    }
}

TEST_F(FightResultsTest, AVersusFightAgainstTheComputerEndsOnItsPopupAndPaysItsBonusOnce) {
    Game().dificultyLevel = DificultyLevel::Hero;
    OpenMenu(PlayMode::Versus, kMain);
    StartPackageFight();
    Fights().SetFoeCustomLevel(5);
    FightScreen::isStart = true;
    FightScreen::playerWon = true;
    Game().mainMenuInitialScreen = GameScreen::Main;
    // Read before OnShow: the win adds 4, and the total must still be this value plus 4 after the
    // fight screen has been shown too.
    const int gems = Data().dragonSouls;
    const int shows = PlatformServices::AdMediation::Asked().interstitialShows;
    auto* after = GameObject::Create("AfterBattle")->AddComponent<CustomAfterBattleScreen>();
    after->OnShow();
    Frames(1);
    auto* popup = PopupManager::Instance()->GetPopup<VersusModeEndPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->won);
    EXPECT_EQ(popup->experienceText->text, "+50 XP");
    EXPECT_FALSE(FightScreen::isStart);
    EXPECT_EQ(Data().dragonSouls, gems + 4);
    // The popup's own buttons leave the fight: nothing is loaded, no advert yet.
    EXPECT_EQ(Game().mainMenuInitialScreen, GameScreen::Main);
    EXPECT_EQ(PlatformServices::AdMediation::Asked().interstitialShows, shows);
    // A fight screen that reports it later pays nothing more.
    screens->SwitchToScreen(kFight);
    runtime->RunFor(1.0);
    EXPECT_EQ(Data().dragonSouls, gems + 4);
}

TEST_F(FightResultsTest, AStoryFightEndsOnItsPopupWhoseCloseGoesOnToTheReport) {
    struct Case {
        bool won;
        const char* title;
        const char* experience;
    };
    for (const Case& c :
         {Case{true, "Victory!", "+20 XP"}, Case{false, "You lose", "No experience this time"}}) {
        SCOPED_TRACE(c.won);
        OpenMenu(PlayMode::Story, kMain);
        StartPackageFight();
        Fights().SetFoeCustomLevel(1);
        FightScreen::isStart = true;
        // Both passes start the same untouched package fight, so the title and experience must
        // follow this flag. The versus popup, by contrast, goes by the fighters' life points.
        FightScreen::playerWon = c.won;
        Game().mainMenuInitialScreen = GameScreen::Main;
        auto* after = GameObject::Create("AfterBattle")->AddComponent<CustomAfterBattleScreen>();
        after->OnShow();
        Frames(1);
        auto* popup = PopupManager::Instance()->GetPopup<StoryModeEndPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->titleText->text, c.title);
        EXPECT_EQ(popup->experienceText->text, c.experience);
        EXPECT_EQ(popup->statsText_ComboInfo->text, "Best combo: 0 hits");
        EXPECT_FALSE(Fight::TouchControls::IsVisible());
        // Until it closes, the fight stays.
        EXPECT_EQ(Game().mainMenuInitialScreen, GameScreen::Main);
        // Closing does what the online case does directly in OnShow: it clears isStart and sends
        // the menu to the fight screen.
        ASSERT_TRUE(popup->closeButton->Press());
        EXPECT_FALSE(FightScreen::isStart);
        EXPECT_EQ(Game().mainMenuInitialScreen, GameScreen::FightScreen);
        // Gone a second after it closed.
        runtime->RunFor(1.1);
        EXPECT_FALSE(PopupManager::Instance()->HasPopup<StoryModeEndPopup>());
        // The next pass starts a package fight of its own, and a custom foe level would otherwise
        // stay in force.
        Fight::Package::EndGame();
        Fights().SetFoeRegularLevel();
    }
}

}  // namespace
