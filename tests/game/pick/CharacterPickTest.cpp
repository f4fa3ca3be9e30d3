/*
 * Exercises the fighter pick screen in versus, story and online play: filling the grid, passing
 * the turn, the random roulette, moving on and going back. The picks and the turn are static
 * fields shared by the screen, its buttons and the fight setup, so the tests read and preset them
 * directly. Owned fighters are set before the menu opens, because the grid is built from them.
 * Roulettes and the move-on take simulated time, during which the grid must stay locked. The
 * online tests add that a device writes only its own side, and that the host's final pick alone
 * reaches the client.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/online/CustomNetworkDiscovery.h"
#include "game/online/GameClient.h"
#include "game/online/GameHost.h"
#include "game/online/LanSettings.h"
#include "game/pick/PlayerSelectorMark.h"
#include "platform/net/NetTestSupport.h"
#include "tests/game/fight/FightRoadFixture.h"

using namespace Engine;

namespace {

class CharacterPickTest : public FightRoadTest {
protected:
    // Stars are switched on and off rather than added, so only active children are counted.
    int ActiveStars(Transform* row) {
        int n = 0;
        for (int i = 0; i < row->childCount(); ++i)
            n += row->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // Expects the press to work, so it fails on a missing or locked button. Refused presses are
    // tested by calling Press() on the control itself.
    void Press(CharacterButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Control(button)->Press());
        Frames(1);
    }
    // The grid button whose first frame shows, if any one does.
    int Highlighted() const {
        // Either frame counts, because the first player's pick shows the inner one and the second
        // player's may show the outer one. The result is an index into Grid(), or -1 when no
        // button is marked.
        std::vector<CharacterButton*> grid = Grid();
        for (std::size_t i = 0; i < grid.size(); ++i)
            if (grid[i]->innerSelector->activeSelf() || grid[i]->outerSelector->activeSelf())
                return static_cast<int>(i);
        return -1;
    }
    struct RouletteRun {
        int steps = 0;
        bool repeated = false;
    };
    // Runs one roulette for player 1, following the highlighted button frame by frame.
    RouletteRun Roulette() {
        RouletteRun run;
        // The log keeps counting over the whole test, so one roulette's sounds are the difference
        // from this value.
        const int before = AudioPlayLog::Count("ui_selection");
        RandomButton()->SelectRandom();
        std::vector<int> seen{Highlighted()};
        runtime->RunUntil(
            [&] {
                const int now = Highlighted();
                if (now != seen.back())
                    seen.push_back(now);
                return CharacterButton::player2turn;
            },
            5.0);
        // The turn passes before the roulette has quite finished; these frames let its last wait
        // run out, so the next roulette does not meet a locked grid.
        Frames(30);
        // Each step plays the selection sound once, which makes the number of sounds the number of
        // steps.
        run.steps = AudioPlayLog::Count("ui_selection") - before;
        for (std::size_t i = 1; i < seen.size(); ++i)
            run.repeated = run.repeated || seen[i] == seen[i - 1];
        return run;
    }
};

TEST_F(CharacterPickTest, GridHoldsTheRandomButtonTheUnlockedFightersAndPlaceholders) {
    Own({{kRook, 2}, {kValdrin, 3}, {kImara, 8}});
    OpenMenu(PlayMode::Versus);
    ASSERT_EQ(Catalogue().CharacterCount(), 50);

    Transform* container = pick->charactersContainer.Get();
    // One random button, two unlocked fighters and 48 placeholders that fill the grid up to the
    // catalogue's 50. Rook's 2 is too low to unlock him, so he is not among the two.
    ASSERT_EQ(container->childCount(), 1 + 2 + 48);
    EXPECT_NE(container->GetChild(0)->gameObject().GetComponent<SelectRandomCharacter>(), nullptr);
    std::vector<CharacterButton*> grid = Grid();
    ASSERT_EQ(grid.size(), 50u);
    EXPECT_EQ(grid[0]->CharacterIdentifier(), kValdrin);
    EXPECT_EQ(grid[1]->CharacterIdentifier(), kImara);
    // Stars count what lies above the unlocking value of 3: Valdrin's 3 gives 0 stars and Imara's
    // 8 gives 5. Both holders are filled, but only the first is shown.
    EXPECT_EQ(ActiveStars(grid[0]->starHolder1.Get()), 0);
    EXPECT_EQ(ActiveStars(grid[1]->starHolder1.Get()), 5);
    EXPECT_EQ(ActiveStars(grid[1]->starHolder2.Get()), 5);
    EXPECT_TRUE(grid[1]->starHolder1->gameObject().activeSelf());
    EXPECT_FALSE(grid[1]->starHolder2->gameObject().activeSelf());
    EXPECT_EQ(grid[0]->characterImage->sprite, Catalogue().GetCharacter(kValdrin).Portrait());
    EXPECT_TRUE(Pressable(grid[0]));
    for (std::size_t i = 2; i < grid.size(); ++i)
        EXPECT_FALSE(Pressable(grid[i])) << i;
    // The random button and the two fighters; placeholders cannot be pressed.
    EXPECT_EQ(PressableGridButtons(), 3);
    EXPECT_EQ(pick->title->text, "Versus");
}

TEST_F(CharacterPickTest, AFighterTheCatalogueLacksIsLeftOutOfTheGrid) {
    // 977 is not in the catalogue although its 5 would be enough to unlock it. It must vanish
    // without leaving a gap: one fighter and 49 placeholders still make 50.
    Own({{kValdrin, 4}, {977, 5}});
    OpenMenu(PlayMode::Story);
    EXPECT_EQ(pick->title->text, "Story");
    ASSERT_EQ(Grid().size(), 50u);
    EXPECT_EQ(Grid()[0]->CharacterIdentifier(), kValdrin);
    EXPECT_EQ(PressableGridButtons(), 2);
}

TEST_F(CharacterPickTest, VersusPicksPassTheTurnAndMoveOnToTheStagePanel) {
    Own({{kValdrin, 3}, {kImara, 5}});
    OpenMenu(PlayMode::Versus);
    CharacterButton* valdrin = ButtonOf(kValdrin);

    Press(valdrin);
    EXPECT_EQ(CharacterPickScreen::player1CharacterID, kValdrin);
    EXPECT_TRUE(CharacterButton::player2turn);
    EXPECT_TRUE(valdrin->innerSelector->activeSelf());
    EXPECT_EQ(valdrin->innerSelector->GetComponent<Image>()->sprite, valdrin->p1Image);
    EXPECT_EQ(pick->p1SelectedCharacterNameText->text, "Valdrin");
    EXPECT_TRUE(pick->p1SelectedCharacterNameText->gameObject().activeSelf());
    // The button shrinks only when both players are on it, as the second press below shows.
    EXPECT_FLOAT_EQ(valdrin->transform().localScale.x, 1.0f);
    // Its definition arrives after the turn has passed: the picture is still player 1's.
    runtime->RunUntil([&] { return Catalogue().IsCharacterDownloaded(kValdrin); }, 2.0);
    Frames(1);
    EXPECT_EQ(pick->p1SelectedCharacterDisplay->sprite,
              Catalogue().GetCharacter(kValdrin).CharacterDefinition()->selectionImage);
    EXPECT_EQ(pick->p2SelectedCharacterDisplay->sprite, nullptr);

    // Player 2 (the computer) takes the same fighter: the outer frame, the button shrinks.
    Press(valdrin);
    EXPECT_EQ(CharacterPickScreen::player2CharacterID, kValdrin);
    EXPECT_TRUE(valdrin->outerSelector->activeSelf());
    EXPECT_EQ(valdrin->outerSelector->GetComponent<Image>()->sprite, valdrin->comImage);
    EXPECT_FLOAT_EQ(valdrin->transform().localScale.x, 0.8f);
    EXPECT_EQ(pick->p2SelectedCharacterNameText->text, "Valdrin");
    EXPECT_EQ(pick->p2SelectedCharacterDisplay->sprite, pick->p1SelectedCharacterDisplay->sprite);
    // Moving on: nothing on the grid or the back button can be pressed.
    EXPECT_EQ(PressableGridButtons(), 0);
    EXPECT_FALSE(pick->backButton->IsPressable());
    // Imara is owned and free, so her refusal comes from the move-on lock alone.
    EXPECT_FALSE(Control(ButtonOf(kImara))->Press());

    // Long enough for the move-on to end. The grid is emptied by then, so button pointers taken
    // earlier, such as valdrin, must not be used from here on.
    runtime->RunFor(2.6);
    EXPECT_TRUE(pick->animator->GetBool("Next"));
    EXPECT_TRUE(Grid().empty());
    EXPECT_TRUE(pick->backButton->IsPressable());
    EXPECT_TRUE(pick->stagePanel->next->IsPressable());
    // The stage panel belongs to the pick screen, so the current screen does not change.
    EXPECT_EQ(Current(), kPick);
}

TEST_F(CharacterPickTest, StoryPickTakesTheFirstOpponentAndStartsOnARandomStage) {
    Own({{kValdrin, 3}, {kImara, 3}});
    OpenMenu(PlayMode::Story);
    const std::vector<int>& opponents = pick->storyChaptersCharacterIdentifiers;
    ASSERT_FALSE(opponents.empty());

    // In story play one press settles both sides: the opponent is the first entry of the chapter
    // list.
    Press(ButtonOf(kImara));
    EXPECT_EQ(CharacterPickScreen::player1CharacterID, kImara);
    EXPECT_EQ(CharacterPickScreen::player2CharacterID, opponents.front());
    EXPECT_EQ(pick->p2SelectedCharacterNameText->text,
              Catalogue().GetCharacter(opponents.front()).Name());
    EXPECT_TRUE(pick->p2SelectedCharacterDisplay->gameObject().activeSelf());
    // A second press during the move-on replaces nothing.
    EXPECT_EQ(PressableGridButtons(), 0);
    // Called directly, this goes round the control's lock and tests that the pick itself is
    // refused during the move-on.
    ButtonOf(kValdrin)->SelectPlayer(true);
    EXPECT_EQ(CharacterPickScreen::player1CharacterID, kImara);
    EXPECT_FALSE(pick->backButton->IsPressable());

    runtime->RunFor(2.1);
    // Story play skips the stage panel: the stage is drawn at random, from 0 to 5, and the fight's
    // start flags are set before the screen changes.
    EXPECT_FALSE(pick->stagePanel->gameObject().activeSelf());
    EXPECT_TRUE(FightScreen::isStart);
    EXPECT_FALSE(FightScreen::playerWon);
    EXPECT_GE(StagePanel::me->currentStage, 0);
    EXPECT_LT(StagePanel::me->currentStage, 6);
    // 2.1 + 1.6 = 3.7 seconds after the pick, the fight screen has taken over.
    runtime->RunFor(1.6);
    EXPECT_EQ(Current(), kFight);
    EXPECT_FALSE(pick->backButton->interactable);
}

TEST_F(CharacterPickTest, StoryRouletteLeavesTheGridLockedDuringTheMoveOn) {
    Own({{kValdrin, 3}, {kImara, 3}, {kRook, 4}});
    OpenMenu(PlayMode::Story);
    RandomButton()->SelectRandom();
    EXPECT_EQ(PressableGridButtons(), 0);
    // The turn passing marks the roulette's last step in story play too, even though no second
    // player will choose.
    runtime->RunUntil([] { return CharacterButton::player2turn; }, 5.0);
    // The roulette's result is not known beforehand, so it is kept to compare with after the
    // attempts below.
    const int player1 = CharacterPickScreen::player1CharacterID;
    runtime->RunFor(0.3);  // past the roulette's last wait
    EXPECT_EQ(PressableGridButtons(), 0);
    EXPECT_FALSE(pick->backButton->IsPressable());
    // Tries every way round the lock: each fighter directly, then a second roulette, which gets
    // half a second to do damage.
    for (CharacterButton* b : Grid())
        b->SelectPlayer(true);
    RandomButton()->SelectRandom();
    runtime->RunFor(0.5);
    EXPECT_EQ(CharacterPickScreen::player1CharacterID, player1);
    EXPECT_EQ(CharacterPickScreen::player2CharacterID,
              pick->storyChaptersCharacterIdentifiers.front());
}

TEST_F(CharacterPickTest, RouletteStepsStayInBoundsAndNeverRepeat) {
    struct Case {
        const char* name;
        bool fullGrid;
        int most;
    };
    for (const Case& c : {Case{"with placeholders", false, 7}, Case{"no placeholders", true, 8}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, int>> owned;
        // Owning all 50 fighters at the unlocking value leaves no room for placeholders; the other
        // case has four fighters and 46 placeholders.
        if (c.fullGrid)
            for (int id = 0; id < 50; ++id)
                owned.push_back({id, 3});
        else
            owned = {{kValdrin, 3}, {kImara, 3}, {kRook, 3}, {kQuillon, 3}};
        Own(owned);
        OpenMenu(PlayMode::Versus);
        std::set<int> counts;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            // Fixed seeds give the same 40 roulettes in every run, so the step counts below can be
            // checked exactly.
            Random::InitState(seed);
            RouletteRun run = Roulette();
            counts.insert(run.steps);
            EXPECT_FALSE(run.repeated) << seed;
            // The last step was a final pick: player 2 is to pick, and may.
            EXPECT_TRUE(CharacterButton::player2turn);
            EXPECT_TRUE(Control(RandomButton())->IsPressable());
            // Starts the pick over. Without it the turn would still be player 2's, and the next
            // Roulette() would stop waiting at once.
            pick->FadeOutTransition();
            Frames(2);
        }
        // The set is sorted, so its ends are the smallest and largest counts seen. Both limits
        // must actually be reached within the 40 seeds, not just respected.
        EXPECT_EQ(*counts.begin(), 3);
        EXPECT_EQ(*counts.rbegin(), c.most);
    }
}

TEST_F(CharacterPickTest, RouletteWithOneFighterPicksItAtOnce) {
    Own({{kQuillon, 6}});
    OpenMenu(PlayMode::Versus);
    // With nothing to step between, the pick is made inside this call: no frame runs before the
    // checks, and the back button stays free.
    RandomButton()->SelectRandom();
    EXPECT_EQ(CharacterPickScreen::player1CharacterID, kQuillon);
    EXPECT_TRUE(CharacterButton::player2turn);
    EXPECT_TRUE(pick->backButton->IsPressable());
}

TEST_F(CharacterPickTest, BackButtonLeavesTheStagePanelForAFreshGridAndTheGridForTheMainScreen) {
    Own({{kValdrin, 3}});
    OpenMenu(PlayMode::Versus);
    Press(ButtonOf(kValdrin));
    // This is the second player's pick, which starts the move to the stage panel.
    Press(ButtonOf(kValdrin));
    runtime->RunFor(2.6);
    ASSERT_TRUE(pick->animator->GetBool("Next"));
    int backPresses = 0;
    pick->OnBackButtonPress.Add([&] { ++backPresses; });

    ASSERT_TRUE(pick->backButton->Press());
    Frames(1);
    EXPECT_FALSE(pick->animator->GetBool("Next"));
    EXPECT_FALSE(CharacterButton::player2turn);
    EXPECT_FALSE(pick->p1SelectedCharacterNameText->gameObject().activeSelf());
    EXPECT_FALSE(pick->p2SelectedCharacterDisplay->gameObject().activeSelf());
    // The grid was emptied for the stage panel and is built again here, so the button has to be
    // looked up anew.
    ASSERT_EQ(Grid().size(), 50u);
    EXPECT_TRUE(Pressable(ButtonOf(kValdrin)));
    EXPECT_FALSE(ButtonOf(kValdrin)->innerSelector->activeSelf());
    EXPECT_EQ(Current(), kPick);

    // The same button now leaves the screen, because the grid and not the stage panel is showing.
    // The event counts both presses.
    ASSERT_TRUE(pick->backButton->Press());
    runtime->RunFor(0.6);
    EXPECT_EQ(Current(), kMain);
    EXPECT_EQ(backPresses, 2);
}

TEST_F(CharacterPickTest, SelectorMarkPulsesOnlyForThePlayerWhoseTurnItIs) {
    Own({{kValdrin, 3}});
    OpenMenu(PlayMode::Versus);
    std::vector<PlayerSelectorMark*> marks =
        pick->gameObject().GetComponentsInChildren<PlayerSelectorMark>();
    ASSERT_EQ(marks.size(), 2u);
    // The order in which the marks are found is not relied on; the player flag, true for player 1,
    // tells them apart.
    PlayerSelectorMark* p1 = marks[0]->player ? marks[0] : marks[1];
    PlayerSelectorMark* p2 = marks[0]->player ? marks[1] : marks[0];
    float lowest = 1.0f;
    // 120 frames are enough for the pulse to come close to its low point: the alpha must get below
    // 0.55 but never under 0.49.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        lowest = std::min(lowest, p1->myImage->color.a);
        EXPECT_GE(p1->myImage->color.a, 0.49f);
        EXPECT_FLOAT_EQ(p2->myImage->color.a, 1.0f);
    }
    EXPECT_LT(lowest, 0.55f);
    Press(ButtonOf(kValdrin));
    Frames(5);
    // The mark must return to full strength when its turn ends, not stop halfway through a pulse.
    EXPECT_FLOAT_EQ(p1->myImage->color.a, 1.0f);
    EXPECT_LT(p2->myImage->color.a, 1.0f);
}

}  // namespace

namespace {

class OnlinePickTest : public CharacterPickTest {
protected:
    // A catalogue fighter nobody owns: what the hand-over fields hold before the pick.
    static constexpr int kNone = kQuillon;
};

TEST_F(OnlinePickTest, EachDeviceKeepsItsOwnPickOnItsSideAndTheGridStaysLocked) {
    for (bool host : {true, false}) {
        SCOPED_TRACE(host);
        Own({{kValdrin, 3}, {kImara, 3}});
        Game().isNetworkHost = host;
        // Both sides start with a fighter the player does not own, so any write to the wrong side
        // would be seen.
        CharacterPickScreen::player1CharacterID = CharacterPickScreen::player2CharacterID = kNone;
        OpenMenu(PlayMode::Online);
        EXPECT_EQ(pick->title->text, "Local network");
        Press(ButtonOf(kImara));
        // The host's pick goes to player 1 and the client's to player 2, and the other side must
        // keep its old value.
        EXPECT_EQ(host ? CharacterPickScreen::player1CharacterID
                       : CharacterPickScreen::player2CharacterID,
                  kImara);
        EXPECT_EQ(host ? CharacterPickScreen::player2CharacterID
                       : CharacterPickScreen::player1CharacterID,
                  kNone);
        // A client also sees its pick in player 1's frame, since each device has just one local
        // player.
        EXPECT_EQ(ButtonOf(kImara)->innerSelector->GetComponent<Image>()->sprite,
                  ButtonOf(kImara)->p1Image);
        // The turn never passes; no second pick can hand another fighter over.
        EXPECT_FALSE(CharacterButton::player2turn);
        EXPECT_EQ(PressableGridButtons(), 0);
        ButtonOf(kValdrin)->SelectPlayer(true);
        RandomButton()->SelectRandom();
        runtime->RunFor(2.0);
        EXPECT_EQ(host ? CharacterPickScreen::player1CharacterID
                       : CharacterPickScreen::player2CharacterID,
                  kImara);
        // The screen does not move on by itself online, and the back button is free again so that
        // the player can leave while waiting.
        EXPECT_FALSE(pick->animator->GetBool("Next"));
        EXPECT_TRUE(pick->backButton->IsPressable());
    }
}

TEST_F(OnlinePickTest, ARouletteHandsOverOnlyItsLastPick) {
    Own({{kValdrin, 3}, {kImara, 3}, {kRook, 3}});
    Game().isNetworkHost = true;
    CharacterPickScreen::player1CharacterID = kNone;
    OpenMenu(PlayMode::Online);
    RandomButton()->SelectRandom();
    int framesHighlighted = 0;
    // The back button is what ends this loop, as the grid stays locked after an online pick. The
    // cap of 600 frames keeps a stuck roulette from hanging the test.
    while (PressableGridButtons() == 0 && !pick->backButton->IsPressable() &&
           framesHighlighted < 600) {
        // Counts only frames in which nothing has been stored yet, which shows that the highlights
        // ran before the hand-over.
        if (CharacterPickScreen::player1CharacterID == kNone)
            ++framesHighlighted;
        Frames(1);
    }
    EXPECT_GT(framesHighlighted, 10);  // the highlights came first, and stored nothing
    EXPECT_NE(CharacterPickScreen::player1CharacterID, kNone);
    EXPECT_EQ(PressableGridButtons(), 0);
    EXPECT_TRUE(pick->backButton->IsPressable());
}

TEST_F(OnlinePickTest, BackLeavesThePairingForTheMainMenu) {
    Own({{kValdrin, 3}});
    OpenMenu(PlayMode::Online);
    int backPresses = 0;
    pick->OnBackButtonPress.Add([&] { ++backPresses; });
    ASSERT_TRUE(pick->backButton->Press());
    EXPECT_EQ(backPresses, 1);
    EXPECT_EQ(Game().mainMenuInitialScreen, GameScreen::Main);
    // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
    // when the plain pointer could not be used.
    Engine::Ref<CharacterPickScreen> before = pick;
    Frames(1);
    EXPECT_FALSE(before);  // the scene was loaded again
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(OnlinePickTest, TheHostsRouletteReachesTheClientOnceAtItsLastStep) {
    LanSettings& lan = LanSettings::Current();
    // Loopback and system-chosen ports, so the real ones are passed between the two sides below.
    lan.broadcastAddress = lan.discoveryListenAddress = lan.serverListenAddress = "127.0.0.1";
    lan.discoveryPort = lan.serverPort = 0;
    GameHost* host = Game().Get<GameHost>();
    GameClient* client = Game().Get<GameClient>();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(client, nullptr);
    int hostReady = 0;
    client->OnHostReady.Add([&] { ++hostReady; });
    // The client starts first because the host's discovery must be aimed at its port before the
    // host starts.
    client->Initialize();
    host->Discovery()->settings.port = client->Discovery()->LocalPort();
    host->Initialize();
    client->serverPort = host->ListeningPort();
    auto frame = [this] { Frames(1); };
    // The connection has to stand before the roulette runs, or a message sent too early could go
    // unnoticed.
    ASSERT_TRUE(NetTest::PumpUntil([&] { return client->IsConnected(); }, frame));

    Own({{kValdrin, 3}, {kImara, 3}, {kRook, 3}});
    Game().isNetworkHost = true;
    CharacterPickScreen::player1CharacterID = kNone;
    OpenMenu(PlayMode::Online);
    RandomButton()->SelectRandom();
    // Nothing goes out for the highlights before the last step.
    while (CharacterPickScreen::player1CharacterID == kNone) {
        // While the field still holds kNone only highlights have run, and none of them may have
        // sent a ready message.
        EXPECT_EQ(hostReady, 0);
        NetTest::PumpFor(frame, std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(NetTest::PumpUntil([&] { return hostReady > 0; }, frame));
    // Waiting on after the first message gives a second one time to arrive, so the count of 1
    // really means once.
    NetTest::PumpFor(frame, std::chrono::milliseconds(200));
    EXPECT_EQ(hostReady, 1);
    // The screen's field, the host's own record and what the client received must all name the
    // same fighter.
    EXPECT_EQ(client->RemoteCharacterId(), CharacterPickScreen::player1CharacterID);
    EXPECT_EQ(host->LocalCharacterId(), CharacterPickScreen::player1CharacterID);
    // The test started both sides itself and never leaves through the menu, so it has to stop them
    // as well.
    host->Deinitialize();
    client->Deinitialize();
}

}  // namespace
