/*
 * Runs fights of the package in the engine under the game's battle interface, and checks what the
 * interface shows and what a finished fight leaves in the saved data. A test chooses mode and
 * sides, arranges the result with Winner() or by writing life points, calls Start() and lets the
 * runtime advance until the round or the battle has ended. Results come back through
 * FightScreen::playerWon and the counters and achievements held by GameManager. Several fights may
 * follow one another in a test, and the counters carry on from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/fight/BattleStatsManager.h"
#include "game/fight/CustomBattleGUI.h"
#include "game/fight/FightScreen.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterPickScreen.h"
#include "platform/fight/PackageDriver.h"
#include "platform/fight/TouchControls.h"
#include "platform/services/GameServices.h"
#include "scenes/FightScreenTemplates.h"
#include "services/achievements/StandaloneAchievements.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/StandaloneLogin.h"
#include "services/storage/StandaloneStorage.h"
#include "tests/game/fight/PackageFight.h"

namespace {

using Fight::Package;
using PlatformServices::GameServices;

// A fight of the package in the engine with the game's battle interface: the package's driver
// runs it on the engine's fixed steps.
class InFightTest : public PackageFightFixture {
protected:
    void SetUp() override {
        PackageFightFixture::SetUp();
        // Comes after the base set-up, which resets the package. The driver is what steps the
        // fight while the runtime runs, so without it the waits below would see no progress.
        Fight::PackageDriver::Ensure();
        Fight::TouchControls::Reset();
        gm = GameManager::Instance();
        FightScreen::playerWon = false;
        FightScreen::isStart = false;
    }
    void TearDown() override {
        // These flags are static and would otherwise carry a result into the next test.
        FightScreen::playerWon = false;
        FightScreen::isStart = false;
        PackageFightFixture::TearDown();
    }
    // Starts a fight from the package's present settings and returns its screen as the game's
    // interface, or null when the screen has another type. Sides, life points and round time must
    // be set beforehand.
    CustomBattleGUI* Start() {
        EXPECT_TRUE(Package::StartGame());
        return dynamic_cast<CustomBattleGUI*>(Package::CurrentScreen());
    }
    // The one side fights, the other stands still; weak fighters make short fights.
    void Winner(int player) {
        // The other side is 3 - player: 1 gives 2, and 2 gives 1. Without the computer and without
        // any input that side just stands and is beaten.
        Package::SetCPU(player, true);
        Package::SetCPU(3 - player, false);
        // Life is lowered on the characters, from which a new fight takes its starting values, so
        // Winner() belongs before Start().
        for (const auto& c : {Package::GetPlayer1(), Package::GetPlayer2()})
            c->lifePoints = 150;
    }
    bool RunUntilOver(double seconds = 600) {
        return runtime->RunUntil(
            [] {
                // The null test has to come first, as IsOver() needs a battle. With none running
                // the wait goes on until its time is up.
                return Package::CurrentBattle() != nullptr && Package::CurrentBattle()->IsOver();
            },
            seconds);
    }
    // Dereferences the controls directly, so a fight must have been started.
    Fight::Fighter& P(int player) { return *Package::GetControls(player); }
    void SaveToFile() { MakeGuestIdentity(); }
    std::string SavedFile() { return GuestFileText(); }
    int UnlockCount(const std::string& id) {
        // Counts requests instead of looking for one, so that a repeated unlock shows up as 2.
        const auto& all = GameServices::Asked().unlockedAchievements;
        return static_cast<int>(std::count(all.begin(), all.end(), id));
    }
    GameManager* gm = nullptr;
};

TEST_F(InFightTest, TimeOverWithEqualLifeRatiosKnocksOutPlayerTwo) {
    Localization::Initialize();
    Localization::SetCurrentLanguage("en");
    Package::SetCPU(1, false);
    Package::SetCPU(2, false);
    Package::GetPlayer1()->lifePoints = 800;
    Package::GetPlayer2()->lifePoints = 1200;
    // Two seconds let the clock run out well inside the five-second waits below.
    Package::Config()->roundOptions.roundTime = 2;
    CustomBattleGUI* gui = Start();
    ASSERT_NE(gui, nullptr);
    gui->mainAlert->SetEnabled(false);  // keep every message in its queue
    // 300 of 800 and 450 of 1200 are both 0.375, so the ratios tie although the points differ. The
    // tie goes to player 1: player 2 drops to 0 and player 1 keeps 300.
    P(1).currentLifePoints = 300;
    P(2).currentLifePoints = 450;
    ASSERT_TRUE(runtime->RunUntil([&] { return P(2).currentLifePoints == 0; }, 5));
    EXPECT_EQ(P(1).currentLifePoints, 300);
    const auto& queue = gui->mainAlert->messageQueue;
    EXPECT_NE(std::find(queue.begin(), queue.end(), "Time out!"), queue.end());
    runtime->RunFor(0.1);
    EXPECT_TRUE(gui->player1Rounds[0]->activeSelf());
    EXPECT_FALSE(gui->player2Rounds[0]->activeSelf());

    // Player 1 lower: player 1 goes down.
    ASSERT_TRUE(runtime->RunUntil([] { return Package::CurrentRound() == 2; }, 5));
    // Longer than the fixture's introduction delay of 0.1 s, so the values below are written into
    // a round that is under way.
    runtime->RunFor(0.2);
    P(1).currentLifePoints = 100;
    // 100 of 800 is 0.125 against almost 1 for player 2, so this time player 1 is knocked out and
    // player 2 keeps all 1199 points.
    P(2).currentLifePoints = 1199;
    ASSERT_TRUE(runtime->RunUntil([&] { return P(1).currentLifePoints == 0; }, 5));
    EXPECT_EQ(P(2).currentLifePoints, 1199);
}

TEST_F(InFightTest, RoundsAnnounceThemselvesAndTheLastIsTheFinalRound) {
    Package::SetCPU(1, false);
    Package::SetCPU(2, false);
    CustomBattleGUI* gui = Start();
    gui->mainAlert->SetEnabled(false);
    // Ends one round: it waits for the fighting phase, empties the player's life and waits until
    // the battle has left that phase. By then the round has its winner and the marker can be
    // checked.
    auto knockOut = [&](int player) {
        ASSERT_TRUE(runtime->RunUntil(
            [] { return Package::CurrentBattle()->Phase() == Fight::BattlePhase::Fighting; }, 5));
        P(player).currentLifePoints = 0;
        ASSERT_TRUE(runtime->RunUntil(
            [] { return Package::CurrentBattle()->Phase() != Fight::BattlePhase::Fighting; }, 5));
    };
    knockOut(1);
    EXPECT_TRUE(gui->player2Rounds[0]->activeSelf());
    knockOut(2);
    EXPECT_TRUE(gui->player1Rounds[0]->activeSelf());
    // Each side has won one round by now, so a third has to decide.
    ASSERT_TRUE(runtime->RunUntil([] { return Package::CurrentRound() == 3; }, 5));
    std::vector<std::string> announced;
    // Other messages share the queue. rfind(text, 0) == 0 tests whether a message starts with the
    // text, which keeps the round announcements alone.
    for (const auto& m : gui->mainAlert->messageQueue)
        if (m.rfind("Round", 0) == 0 || m.rfind("Final", 0) == 0)
            announced.push_back(m);
    // The deciding round is announced by its own name and not as Round 3.
    EXPECT_EQ(announced, (std::vector<std::string>{"Round 1", "Round 2", "Final Round"}));
    // Rounds are shown at creation; the markers of won rounds only as they are won.
    EXPECT_TRUE(gui->rounds[0]->activeSelf());
    // Player 1 has won a single round, so the second marker must still be off.
    EXPECT_FALSE(gui->player1Rounds[1]->activeSelf());
}

TEST_F(InFightTest, TheGaugeLightsTheSpecialButtons) {
    struct Case {
        float fill;
        bool online;
        bool host;
        bool button3, button4;
    };
    // Button 3 lights from half a gauge and button 4 at a full one: 0.49 lights neither, 0.5 the
    // first alone, 1.0 both.
    const Case cases[] = {
        {0.49f, false, false, false, false},
        {0.5f, false, false, true, false},
        {1.0f, false, false, true, true},
        {1.0f, true, true, true, true},
        // On the client the local bar is player 2's, which is empty here.
        {1.0f, true, false, false, false},
    };
    Package::SetCPU(1, false);
    Package::SetCPU(2, false);
    for (const auto& c : cases) {
        gm->gameMode = c.online ? PlayMode::Online : PlayMode::Versus;
        gm->isNetworkHost = c.host;
        CustomBattleGUI* gui = Start();
        ASSERT_NE(gui, nullptr);
        ASSERT_NE(gui->button3Adapter.Get(), nullptr);
        P(1).currentGaugePoints = c.fill * P(1).MaxGaugePoints();
        // The gauge was changed from outside, so the interface needs a few steps to bring its bar
        // and buttons up to date.
        runtime->RunFor(0.05);
        auto lit = [](const char* name) {
            // A button counts as lit when its neutral colour has the adapter's enabled alpha;
            // exact comparison works because the very same constant is expected.
            return Fight::TouchControls::FindControl(name)
                       ->StateColor(Fight::ButtonState::Neutral)
                       .a == TamberButtonAdapter::kEnabledAlpha;
        };
        EXPECT_FLOAT_EQ(gui->player1SpecialBar->FillRatio(), c.fill);
        EXPECT_EQ(lit(CustomBattleGUI::kButton3), c.button3) << c.fill << " " << c.online;
        EXPECT_EQ(lit(CustomBattleGUI::kButton4), c.button4) << c.fill << " " << c.online;
        // Online fights show no pause button, on the host as well as on the client.
        EXPECT_EQ(gui->pauseButton->activeSelf(), !c.online);
    }
}

TEST_F(InFightTest, TheFifthGodWinUnlocksOnceAndTheSixthCountsNothing) {
    gm->gameMode = PlayMode::Versus;
    gm->dificultyLevel = DificultyLevel::God;
    Winner(1);
    for (int fight = 1; fight <= 6; ++fight) {
        Start();
        ASSERT_TRUE(RunUntilOver()) << fight;
        EXPECT_TRUE(FightScreen::playerWon);
        // Over the six fights the counter reads 1, 2, 3, 4, 5, 5: it stops at the number the
        // achievement asks for.
        EXPECT_EQ(gm->savedData().godGamesWon, std::min(fight, 5));
        EXPECT_EQ(gm->savedData().Achievement(SavedData::ACHIEVEMENT_GOD), fight >= 5);
        // The achievement stays set from the fifth win on, while its unlock is requested just
        // once, so the sixth fight must not raise this count.
        EXPECT_EQ(UnlockCount(CustomBattleGUI::kGodAchievement), fight >= 5 ? 1 : 0);
    }
    // God wins have their own counter and must not spill into the other two.
    EXPECT_EQ(gm->savedData().normalGamesWon, 0);
    EXPECT_EQ(gm->savedData().heroGamesWon, 0);
}

TEST_F(InFightTest, WinsCountOnlyAtTheirDifficultiesAndOnlyWhenWon) {
    gm->gameMode = PlayMode::Versus;
    struct Case {
        DificultyLevel level;
        int winner;
        int normal, hero;
    };
    // normal and hero are running totals, as the saved data is kept between cases. The lost Normal
    // fight leaves 0, the won one makes it 1, and the Hero win adds to hero while normal stays at
    // 1.
    const Case cases[] = {{DificultyLevel::Beginner, 1, 0, 0},
                          {DificultyLevel::Profesional, 1, 0, 0},
                          {DificultyLevel::Normal, 2, 0, 0},
                          {DificultyLevel::Normal, 1, 1, 0},
                          {DificultyLevel::Hero, 1, 1, 1}};
    for (const auto& c : cases) {
        gm->dificultyLevel = c.level;
        Winner(c.winner);
        Start();
        ASSERT_TRUE(RunUntilOver());
        EXPECT_EQ(FightScreen::playerWon, c.winner == 1);
        EXPECT_EQ(gm->savedData().normalGamesWon, c.normal);
        EXPECT_EQ(gm->savedData().heroGamesWon, c.hero);
    }
}

TEST_F(InFightTest, OnTheClientTheLocalPlayersResultCounts) {
    gm->gameMode = PlayMode::Online;
    struct Case {
        bool host;
        int winner;
        bool won;
    };
    // The client's own fighter is player 2; the host's is player 1.
    const Case cases[] = {{false, 2, true}, {false, 1, false}, {true, 1, true}, {true, 2, false}};
    // A running total as well: over the four cases it goes 1, 1, 2, 2.
    int wins = 0;
    for (const auto& c : cases) {
        gm->isNetworkHost = c.host;
        Winner(c.winner);
        Start();
        ASSERT_TRUE(RunUntilOver());
        EXPECT_EQ(FightScreen::playerWon, c.won) << c.host << " " << c.winner;
        wins += c.won ? 1 : 0;
        EXPECT_EQ(gm->savedData().onlineGamesWon, wins);
    }
    // Online wins count nothing towards the difficulty achievements.
    EXPECT_EQ(gm->savedData().normalGamesWon + gm->savedData().heroGamesWon, 0);
}

TEST_F(InFightTest, FiveOnlineWinsUnlockTheOnlineAchievement) {
    gm->gameMode = PlayMode::Online;
    // On the host the local fighter is player 1, the side that Winner(1) lets win.
    gm->isNetworkHost = true;
    Winner(1);
    for (int fight = 1; fight <= 6; ++fight) {
        Start();
        ASSERT_TRUE(RunUntilOver());
    }
    // Six fights were won, but the count stops at five.
    EXPECT_EQ(gm->savedData().onlineGamesWon, 5);
    EXPECT_TRUE(gm->savedData().Achievement(SavedData::ACHIEVEMENT_ONLINE));
    EXPECT_EQ(UnlockCount(CustomBattleGUI::kOnlineAchievement), 1);
}

TEST_F(InFightTest, ALostStoryFightSetsTheChapterToOneInTheSave) {
    // Comes first, so that the save has a guest file which SavedFile() can read.
    SaveToFile();
    gm->gameMode = PlayMode::Story;
    gm->savedData().currentChapterIdentifier = 4;
    Winner(2);
    Start();
    ASSERT_TRUE(RunUntilOver());
    EXPECT_FALSE(FightScreen::playerWon);
    EXPECT_EQ(gm->savedData().currentChapterIdentifier, 1);
    runtime->RunFor(0.2);
    // Looks into the text of the file, since the value in memory would not show that the reset was
    // stored.
    EXPECT_NE(SavedFile().find("<currentChapterIdentifier>1</currentChapterIdentifier>"),
              std::string::npos);

    // A won story fight leaves the chapter to the fight screen.
    gm->savedData().currentChapterIdentifier = 3;
    Winner(1);
    Start();
    ASSERT_TRUE(RunUntilOver());
    EXPECT_EQ(gm->savedData().currentChapterIdentifier, 3);
}

TEST_F(InFightTest, BarsNamesTimerAndCombosFollowTheFight) {
    CustomBattleGUI* gui = Start();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->characterName1->text, Package::GetPlayer1()->characterName);
    EXPECT_EQ(gui->characterName2->text, Package::GetPlayer2()->characterName);
    EXPECT_EQ(gui->timerText->text, "99");
    EXPECT_EQ(gui->player1LifeBar->currentfillRatio, 1.0f);

    // The largest combo player 1's alerts announced is the record's: the foe's are not.
    int largest = 0;
    // Hits are counted on the fighter who takes them, so player 1's combo is read from P(2). The
    // handler refers to the local largest and stays registered until TearDown() clears the events,
    // so the fight must not be stepped after this test body.
    Fight::Events::OnNewAlert.Add([&](const std::string& msg, Fight::CharacterPtr c) {
        if (c == nullptr || msg.find("%combo%") == std::string::npos)
            return;
        if (c == Package::GetPlayer1())
            largest = std::max(largest, P(2).comboHits);
    });
    ASSERT_TRUE(RunUntilOver());
    auto* stats = gm->Get<BattleStatsManager>();
    EXPECT_EQ(stats->BattleStats().maximumCombo, largest);
    // Should the points end below zero, the bar is still expected to stop at 0.
    const float p2Ratio = P(2).currentLifePoints / P(2).MaxLifePoints();
    EXPECT_FLOAT_EQ(gui->player2LifeBar->FillRatio(), std::max(p2Ratio, 0.0f));
}

TEST_F(InFightTest, CreationShowsThePicksPicturesAndPutsTheMenuAway) {
    auto* characters = gm->Get<CharacterManager>();
    ASSERT_NE(characters, nullptr);
    const std::vector<int> ids = characters->GetAllIdentifiers();
    ASSERT_GE(ids.size(), 2u);
    // Just the first pick gets a definition, so one fight shows both cases: a portrait with a
    // picture and one without.
    auto definition = std::make_shared<CharacterDefinition>();
    definition->fightImage = Engine::Sprite::Named("FightPicture");
    characters->GetCharacter(ids[0]).SetCharacterDefinition(definition);
    CharacterPickScreen::player1CharacterID = ids[0];
    CharacterPickScreen::player2CharacterID = ids[1];  // its definition is not loaded
    // Has to exist before Start(), because creating the battle interface is what switches it off.
    auto* menu = Engine::GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();

    CustomBattleGUI* gui = Start();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->player1Portrait->CharacterSprite(), definition->fightImage);
    EXPECT_EQ(gui->player1Portrait->characterImage->color.a, 1.0f);
    EXPECT_FALSE(gui->player1Portrait->HealthBarActive());
    EXPECT_FALSE(gui->player1Portrait->healthBar->activeSelf());
    // Without a definition there is no sprite, and alpha 0 keeps the empty image from being seen.
    EXPECT_EQ(gui->player2Portrait->CharacterSprite(), nullptr);
    EXPECT_EQ(gui->player2Portrait->characterImage->color.a, 0.0f);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    // The game's lighting for the fight.
    EXPECT_EQ(Engine::RenderSettings::ambientLight(), gm->ambientColor);
    ASSERT_NE(Engine::RenderSettings::skybox(), nullptr);
    EXPECT_EQ(Engine::RenderSettings::skybox()->name, CustomBattleGUI::kSkybox);
    // The picks are static and InFightTest::TearDown() resets just the FightScreen flags, so they
    // are put back here.
    CharacterPickScreen::player1CharacterID = CharacterPickScreen::player2CharacterID = 0;
}

TEST_F(InFightTest, AnEndlessRoundShowsTheInfinitySign) {
    Package::Config()->roundOptions.roundTime = Fight::kInfiniteTime;
    CustomBattleGUI* gui = Start();
    // The sign is given as its UTF-8 bytes, which keeps the comparison independent of the encoding
    // of the source.
    EXPECT_EQ(gui->timerText->text, "\xE2\x88\x9E");
}

TEST_F(InFightTest, AnAlertForPlayerTwoNamesItsFighterAndItsCombo) {
    Package::SetCPU(1, false);
    Package::SetCPU(2, false);
    CustomBattleGUI* gui = Start();
    // A disabled alert leaves its messages in the queue, where the finished text can be read.
    gui->player2Alert->SetEnabled(false);
    P(1).comboHits = 4;  // player 2 is landing a combo of four
    gui->OnNewAlert("%character%: %combo% hits in round %round%", Package::GetPlayer2());
    ASSERT_FALSE(gui->player2Alert->messageQueue.empty());
    EXPECT_EQ(gui->player2Alert->messageQueue.back(),
              Package::GetPlayer2()->characterName + ": 4 hits in round 1");
    // The foe's combo is not the player's best; player 1's own is.
    EXPECT_EQ(gm->Get<BattleStatsManager>()->BattleStats().maximumCombo, 0);
    // This is player 1's combo, counted on the fighter who takes it. It becomes the maximum of 3,
    // though player 2's combo of 4 came before it.
    P(2).comboHits = 3;
    gui->OnNewAlert("%combo% hits", Package::GetPlayer1());
    EXPECT_EQ(gm->Get<BattleStatsManager>()->BattleStats().maximumCombo, 3);
}

}  // namespace
