/*
 * Launches fights from a request to the fight manager and checks what reaches the fight package:
 * fighters, move lists, stage, life points, rounds, mode and network role. Launch sets the play
 * mode, requests the fight and runs the engine until the fight scene is active and the package has
 * started, while Leave returns to an empty main menu so that another launch can follow. Several
 * tests launch repeatedly on purpose, because the package's records stay in use and leftovers from
 * one fight could show in the next. The last tests play fights from the shipped catalogues to
 * their end.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/content/CatalogueLoader.h"
#include "game/fight/CustomMainMenuScreen.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "platform/fight/Autopilot.h"
#include "platform/fight/PackageDriver.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Camera.h"
#include "scenes/FightScenes.h"
#include "tests/game/fight/FightFlowSupport.h"

namespace {

using Fight::Package;

TEST(FightLaunchHealth, LifePointsFollowTheLevelDifference) {
    // The index is the foe's level minus the fighter's own, plus 5. A foe five levels lower (index
    // 0) gives 1920, an equal one (index 5) gives 800, and one five levels higher (index 10) gives
    // 600.
    const int byDifference[] = {1920, 1600, 1280, 992, 896, 800, 760, 720, 680, 640, 600};
    for (int d = -5; d <= 5; ++d) {
        EXPECT_EQ(CustomMainMenuScreen::GetHealth(3, 3 + d), byDifference[d + 5]) << d;
        // The same differences from another starting level, even with negative foe levels, show
        // that only the difference counts.
        EXPECT_EQ(CustomMainMenuScreen::GetHealth(0, d), byDifference[d + 5]) << d;
    }
    EXPECT_EQ(CustomMainMenuScreen::GetHealth(5, 0), 1920);
    EXPECT_EQ(CustomMainMenuScreen::GetHealth(0, 5), 600);
    EXPECT_EQ(CustomMainMenuScreen::GetHealth(2, 2), 800);
    // Differences beyond five count as five.
    EXPECT_EQ(CustomMainMenuScreen::GetHealth(0, 9), 600);
    EXPECT_EQ(CustomMainMenuScreen::GetHealth(9, 0), 1920);
}

class FightLaunchTest : public FightFlowFixture {
protected:
    void SetUp() override {
        FightFlowFixture::SetUp();
        RegisterFightScenes();
        // A fixed seed, so that the fights do not change from run to run by chance.
        Package::SetSeed(3);
    }
    void TearDown() override {
        // The callback is static, so one set by a test would otherwise remain for the next.
        CustomMainMenuScreen::networkHostAddress = nullptr;
        FightFlowFixture::TearDown();
    }

    // Prepares and launches a fight in the mode; true once the package runs it (or hosts or
    // joins it).
    bool Launch(int player, int foe, int stage, PlayMode mode) {
        // The mode has to be set before the request, since the rounds, life points and kind of
        // game follow from it.
        game->gameMode = mode;
        fights->RequestFight(player, foe, stage);
        return runtime->RunUntil(
            [] {
                // Being in the scene is not enough, as the package starts after it is loaded. The
                // network role is accepted too, because a joining client runs no fight of its own
                // and would wait here in vain.
                return Engine::SceneManager::ActiveSceneName() == "FenraTrainingRoom" &&
                       (Package::IsGameRunning() || Package::Role() != Fight::NetworkRole::None);
            },
            5);
    }
    // Back to the menus, as after a fight.
    void Leave() {
        // An empty scene is enough to leave the fight; the frame below lets the change of scene
        // take place.
        Engine::SceneManager::RegisterScene("MainMenu", [] {});
        Engine::SceneManager::LoadScene("MainMenu");
        Frames(1);
    }

    // Slots count from 0, so slot 0 is player 1. The reference leads to the package's own record,
    // which later launches write again.
    static Fight::CharacterInfo& Record(int slot) { return *Package::Config()->characters[slot]; }
    static std::vector<std::string> MoveNames(const Fight::MoveSetData& set) {
        std::vector<std::string> names;
        // An empty entry is shown as "-", so a gap in the list fails a comparison instead of
        // crashing it.
        for (const auto& m : set.attackMoves)
            names.push_back(m ? m->moveName : "-");
        return names;
    }
    // A fighter's own moves come after this many default ones, so the tests count from here.
    static std::size_t PackageMoves() { return Fight::MakeDefaultMoveSet().attackMoves.size(); }
};

TEST_F(FightLaunchTest, VersusWritesBothFightersAndTheStageThenStartsAgainstTheComputer) {
    PreloadAll();
    ASSERT_TRUE(Launch(0, 2, 1, PlayMode::Versus));  // Ayla (2) against Cade (5)

    const Fight::CharacterInfo& p1 = Record(0);
    EXPECT_EQ(p1.characterName, "Ayla");
    // These compare pointers: the record must refer to the definition's own objects, and the next
    // check shows that the reference takes the template's name.
    EXPECT_EQ(p1.characterTemplate.As<Engine::TemplateAsset>(), definitions[0]->characterTemplate);
    EXPECT_EQ(p1.characterTemplate.name, "FighterAyla");
    EXPECT_EQ(p1.avatar.As<Engine::Avatar>(), definitions[0]->avatar);
    // Both picture sizes come from the texture of the one portrait.
    EXPECT_EQ(p1.profilePictureSmall.As<Engine::Texture2D>(), portraits[0]->texture);
    EXPECT_EQ(p1.profilePictureBig.As<Engine::Texture2D>(), portraits[0]->texture);
    const Fight::BasicMoves& basic = p1.moves.front().basicMoves;
    EXPECT_EQ(basic.idle.clip1.name, "ayla_idle");
    EXPECT_EQ(basic.idle.clip2.name, "ayla_idle_guard");
    EXPECT_EQ(basic.jumpStraight.clip1.name, "ayla_jump");
    EXPECT_EQ(basic.moveForward.clip1.name, "ayla_walk_forward");
    EXPECT_EQ(basic.moveBack.clip1.name, "ayla_walk_backward");
    EXPECT_EQ(basic.crouching.clip1.name, "ayla_crouch");
    ASSERT_NE(p1.moves.front().cinematicIntro, nullptr);
    EXPECT_EQ(p1.moves.front().cinematicIntro->moveName, "Ayla Intro");
    EXPECT_EQ(Record(1).characterName, "Cade");

    // The stronger foe gets more life points.
    EXPECT_EQ(p1.lifePoints, 680);
    EXPECT_EQ(Package::Config()->characters[1]->lifePoints, 1280);

    const Fight::StageOptions& stage = *Package::Config()->stages[0];
    const StageDefinition& roof = *stageDefinitions[1];
    // The launch fills in the stage's assets and bounds but leaves its name empty.
    EXPECT_EQ(stage.stageName, "");
    EXPECT_EQ(stage.stageTemplate.As<Engine::TemplateAsset>(), roof.stageTemplate);
    EXPECT_EQ(stage.screenshot.As<Engine::Texture2D>(), roof.screenshot);
    EXPECT_EQ(stage.music.As<Engine::AudioClip>(), roof.music);
    EXPECT_FLOAT_EQ(stage.leftBoundary, roof.leftBoundary);
    EXPECT_FLOAT_EQ(stage.rightBoundary, roof.rightBoundary);
    EXPECT_FLOAT_EQ(stage.groundFriction, roof.groundFriction);
    // The launch lit the scene with the stage's colour; the battle interface then sets the game
    // manager's own ambient light when the game begins.
    EXPECT_NE(roof.ambientLightColor, GameManager::Instance()->ambientColor);
    EXPECT_EQ(Engine::RenderSettings::ambientSkyColor(), GameManager::Instance()->ambientColor);
    EXPECT_EQ(Engine::DynamicGI::EnvironmentUpdates(), 1);

    // The package plays with the configuration's own records, not with copies of them.
    EXPECT_EQ(Package::GetPlayer1(), Package::Config()->characters[0]);
    EXPECT_EQ(Package::GetPlayer2(), Package::Config()->characters[1]);
    EXPECT_EQ(Package::GetStage(), Package::Config()->stages[0]);
    EXPECT_EQ(Package::GetGameMode(), Fight::GameMode::VersusMode);
    EXPECT_FALSE(Package::Player1Controls()->IsCPU());
    EXPECT_TRUE(Package::Player2Controls()->IsCPU());
    EXPECT_EQ(Package::CurrentBattle()->Rounds().totalRounds, 3);
    // The stage's music plays through the package.
    EXPECT_TRUE(Fight::PackageDriver::Find()->MusicSource()->isPlaying());
    EXPECT_EQ(Fight::PackageDriver::Find()->MusicSource()->clip, roof.music);
}

// The fight scene reached with no fight prepared (a failed or missing preparation) would be a
// dead end: the player is taken back to the main menu and told.
TEST_F(FightLaunchTest, NothingPreparedReturnsToTheMainMenuWithAMessageBox) {
    // The scene has to be registered, as the return to the menu loads it by this name.
    Engine::SceneManager::RegisterScene("MainMenu", [] {});
    game->gameMode = PlayMode::Versus;
    // Set to another screen than Main, so that the change back is visible below.
    game->mainMenuInitialScreen = GameScreen::FightScreen;
    Engine::LogCapture log;
    // Loading the scene directly skips RequestFight, so the launch finds nothing prepared.
    Engine::SceneManager::LoadScene("FenraTrainingRoom");
    ASSERT_TRUE(
        runtime->RunUntil([] { return Engine::SceneManager::ActiveSceneName() == "MainMenu"; }, 5));
    EXPECT_FALSE(Package::IsGameRunning());
    EXPECT_EQ(game->mainMenuInitialScreen, GameScreen::Main);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no fight has been prepared"));
    auto* box = PopupManager::Instance()->GetPopup<MessageBoxPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CaptionText(), "The fight could not be prepared.");
}

TEST_F(FightLaunchTest, RoundsAndLifePointsByMode) {
    PreloadAll();
    // Survival comes first, so the modes after it must put the single round back to three.
    const struct {
        PlayMode mode;
        int rounds;
    } cases[] = {{PlayMode::Survival, 1},
                 {PlayMode::Versus, 3},
                 {PlayMode::Story, 3},
                 {PlayMode::Practice, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The widest level gap in this catalogue gives the two ends of the life table, and they
        // must be the same in all four modes.
        ASSERT_TRUE(Launch(2, 1, 0, c.mode));  // Cade (5) against Borr (0)
        EXPECT_EQ(Package::Config()->roundOptions.totalRounds, c.rounds);
        EXPECT_EQ(Record(0).lifePoints, 1920);
        EXPECT_EQ(Package::Config()->characters[1]->lifePoints, 600);
        Leave();
    }
}

TEST_F(FightLaunchTest, ThePlayersFighterStartsOnTheLifeItsRequestCarries) {
    PreloadAll();
    // A carried value of -1 stands for a request without that argument. The second case follows
    // one that carried 0.25, so it also shows that the old value is not kept.
    const struct {
        PlayMode mode;
        float carried;  // none: a request of its own, which starts whole
        float player1, player2;
    } cases[] = {{PlayMode::Survival, 0.25f, 0.25f, 1.0f},
                 {PlayMode::Survival, -1.0f, 1.0f, 1.0f},
                 {PlayMode::Versus, -1.0f, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carried);
        game->gameMode = c.mode;
        if (c.carried >= 0)
            fights->RequestFight(2, 1, 0, c.carried);
        else
            fights->RequestFight(2, 1, 0);
        ASSERT_TRUE(runtime->RunUntil([] { return Package::IsGameRunning(); }, 5));
        const Fight::Battle& battle = *Package::CurrentBattle();
        // The ratio is a part of the fighter's full life, so a request that carries 0.25 starts
        // player 1 on a quarter while the foe starts whole.
        EXPECT_FLOAT_EQ(battle.GetFighter(1).LifeRatio(), c.player1);
        EXPECT_FLOAT_EQ(battle.GetFighter(2).LifeRatio(), c.player2);
        Leave();
    }
    // Online both sides start whole, whatever the last request carried.
    game->isNetworkHost = true;
    game->gameMode = PlayMode::Online;
    // Half life is requested on purpose, and both starting fractions must still be 1.
    fights->RequestFight(2, 1, 0, 0.5f);
    ASSERT_TRUE(runtime->RunUntil([] { return Package::Role() != Fight::NetworkRole::None; }, 5));
    EXPECT_EQ(Package::Config()->startingLifeFraction, (std::array<float, 2>{1.0f, 1.0f}));
    Leave();
}

TEST_F(FightLaunchTest, OnlineFightsHaveFixedLifeAndAreHostedOrJoined) {
    PreloadAll();
    game->isNetworkHost = true;
    ASSERT_TRUE(Launch(2, 1, 0, PlayMode::Online));
    // Levels 5 and 0 would give 1920 and 600 in the other modes; online the level gap is left out
    // and both get 1000.
    EXPECT_EQ(Record(0).lifePoints, 1000);
    EXPECT_EQ(Package::Config()->characters[1]->lifePoints, 1000);
    EXPECT_EQ(Package::Config()->roundOptions.totalRounds, 3);
    EXPECT_EQ(Package::GetGameMode(), Fight::GameMode::NetworkGame);
    EXPECT_EQ(Package::Role(), Fight::NetworkRole::Host);
    EXPECT_FALSE(Package::IsCPU(1));
    EXPECT_FALSE(Package::IsCPU(2));
    Leave();

    game->isNetworkHost = false;
    // The launch asks this callback for the host to join, so it must be set before Launch. The
    // loopback address keeps the test on this machine.
    CustomMainMenuScreen::networkHostAddress = [] { return std::string("127.0.0.1"); };
    ASSERT_TRUE(Launch(2, 1, 0, PlayMode::Online));
    EXPECT_EQ(Package::Role(), Fight::NetworkRole::Client);
    EXPECT_EQ(Package::RemoteAddress(), "127.0.0.1");
    EXPECT_FALSE(Package::IsGameRunning());  // the client runs no fight of its own
}

TEST_F(FightLaunchTest, PracticeIsATrainingRoomWithNobodyComputerControlled) {
    PreloadAll();
    ASSERT_TRUE(Launch(0, 1, 0, PlayMode::Practice));
    EXPECT_EQ(Package::GetGameMode(), Fight::GameMode::TrainingRoom);
    // The foe is not played by the computer here, unlike in versus mode, where player 2 is.
    EXPECT_FALSE(Package::Player1Controls()->IsCPU());
    EXPECT_FALSE(Package::Player2Controls()->IsCPU());
}

TEST_F(FightLaunchTest, LaunchingTheSameFighterAgainKeepsItsMoveList) {
    PreloadAll();
    // Regular 2, punching combo 3, kicking combo 2, the special with its two follow-ups, and
    // the ultimate, after the package's own moves.
    const std::vector<std::string> ayla{"Ayla Jab",      "Ayla Kick",    "Ayla Punch 1",
                                        "Ayla Punch 2",  "Ayla Punch 3", "Ayla Kick 1",
                                        "Ayla Kick 2",   "Ayla Special", "Ayla Follow A",
                                        "Ayla Follow B", "Ayla Ultimate"};
    // Ayla has 2 + 3 + 2 + 1 + 2 + 1 = 11 moves of her own. If a launch added to the old list
    // instead of replacing it, the second would show 22 after the package's moves.
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE(launch);
        ASSERT_TRUE(Launch(0, 0, 0, PlayMode::Versus));
        // Ayla fights herself, so both records are filled from the same move sets and neither may
        // disturb the other.
        for (int slot : {0, 1}) {
            const auto names = MoveNames(Record(slot).moves.front());
            ASSERT_EQ(names.size(), PackageMoves() + ayla.size());
            EXPECT_EQ(
                std::vector<std::string>(names.end() - static_cast<long>(ayla.size()), names.end()),
                ayla);
            // Ayla's regular set has an empty slot in the middle, which must not reach the
            // package.
            for (const auto& m : Record(slot).moves.front().attackMoves)
                EXPECT_NE(m, nullptr);
        }
        Leave();
    }
}

TEST_F(FightLaunchTest, AFighterWithoutItsOwnSetsGetsTheCatalogueDefaults) {
    PreloadAll();
    ASSERT_TRUE(Launch(0, 2, 0, PlayMode::Versus));  // the record held Ayla's intro
    Leave();
    ASSERT_TRUE(Launch(1, 2, 0, PlayMode::Versus));
    const Fight::MoveSetData& borr = Record(0).moves.front();
    EXPECT_EQ(borr.basicMoves.idle.clip1.name, "base_idle");
    EXPECT_EQ(borr.basicMoves.idle.clip2.name, "base_idle_guard");
    EXPECT_EQ(borr.basicMoves.crouching.clip1.name, "base_crouch");
    const auto names = MoveNames(borr);
    // The default set has three slots, one of them empty, so two moves are added.
    ASSERT_EQ(names.size(), PackageMoves() + 2);
    EXPECT_EQ(names[names.size() - 2], "Base Jab");
    EXPECT_EQ(names.back(), "Base Kick");
    EXPECT_EQ(borr.cinematicIntro, nullptr);

    // Own regular moves only: those, and no intro either.
    const auto cade = MoveNames(Record(1).moves.front());
    // Cade stood in this slot in the launch before as well, and still has just two moves of his
    // own.
    ASSERT_EQ(cade.size(), PackageMoves() + 2);
    EXPECT_EQ(cade.back(), "Cade Kick");
    EXPECT_EQ(Record(1).moves.front().cinematicIntro, nullptr);
}

TEST_F(FightLaunchTest, AFightPreparedFromTheShippedCataloguePlaysToItsEnd) {
    auto shipped = CatalogueLoader::LoadShipped();
    ASSERT_TRUE(shipped.has_value());
    // The shipped sets replace the small catalogue before the request is made, so the ids below
    // refer to the shipped fighters and stages.
    characters->characterSet = shipped->characters;
    stages->stageSet = shipped->stages;
    // Versus leaves player 1 without computer control, so the autopilot plays that side; otherwise
    // it would stand still.
    Fight::Autopilot::Engage(1, Fight::AIDifficultyLevel::Hard, 5);
    game->dificultyLevel = DificultyLevel::Normal;
    // Two starters and the first stage, all in the built-in resources.
    ASSERT_TRUE(Launch(10, 22, 0, PlayMode::Versus));
    EXPECT_EQ(Record(0).characterName, characters->GetCharacter(10).Name());
    EXPECT_EQ(Record(1).characterName, characters->GetCharacter(22).Name());

    std::vector<std::string> events;
    // The listeners note the order of events, so that the end of the fight can be shown to come
    // after its rounds.
    Fight::Events::OnRoundEnd.Add([&](Fight::CharacterPtr w, Fight::CharacterPtr) {
        events.push_back("round won by " + w->characterName);
    });
    Fight::Events::OnGameEnd.Add([&](Fight::CharacterPtr w, Fight::CharacterPtr) {
        events.push_back("fight won by " + w->characterName);
    });
    // Stops as soon as the battle is over; the limit only keeps a fight that does not end from
    // hanging the test.
    ASSERT_TRUE(runtime->RunUntil([] { return Package::CurrentBattle()->IsOver(); }, 900));
    const Fight::Fighter* winner = Package::CurrentBattle()->Winner();
    ASSERT_NE(winner, nullptr);
    ASSERT_FALSE(events.empty());
    // The winner named by the last event must be the one the battle itself reports.
    EXPECT_EQ(events.back(), "fight won by " + winner->Character()->characterName);
    EXPECT_GE(events.size(), 3u);  // two rounds at least, then the end
    EXPECT_GT(Package::Player1Controls()->MovesPerformed(), 0);
    // Then the package's after-battle screen.
    runtime->RunFor(3);
    EXPECT_NE(dynamic_cast<Fight::AfterBattleScreen*>(Package::CurrentScreen()), nullptr);
}

}  // namespace

// The game as it runs: the game manager from its template, the shipped catalogues, the scenes.
class ShippedFightTest : public GameFixture {
protected:
    // Nothing is built by hand here: the package is cleared and the scenes registered, and the
    // game manager is the one found through Instance.
    void SetUp() override {
        GameFixture::SetUp();
        Package::Reset();
        Fight::Events::ClearAll();
        RegisterFightScenes();
    }
    void TearDown() override {
        GameFixture::TearDown();
        Package::Reset();
    }
};

TEST_F(ShippedFightTest, AFightRequestedThroughTheGameManagerPlaysToItsEnd) {
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    FightManager* fights = game->Get<FightManager>();
    ASSERT_NE(fights, nullptr);
    game->gameMode = PlayMode::Story;
    Fight::Autopilot::Engage(1, Fight::AIDifficultyLevel::Normal, 9);
    // Set before the request, so that the foe fights at level 3; the life points checked below are
    // worked out from this number.
    fights->SetFoeCustomLevel(3);
    // A starter against a fighter of a bundle, on a stage of a bundle.
    const int foe = 2;
    // Makes sure that the foe really has to be fetched, or the test would not cover loading from a
    // bundle.
    ASSERT_FALSE(game->Get<CharacterManager>()->IsCharacterDownloaded(foe));
    fights->RequestFight(14, foe, 2);
    // The limit is longer than in Launch because the bundles are loaded first.
    ASSERT_TRUE(runtime->RunUntil([] { return Package::IsGameRunning(); }, 30));
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "FenraTrainingRoom");
    // The bundle's stage stands in the fight's scene, everything on it drawable.
    const Engine::GameObject* stage = Fight::PackageDriver::Find()->StageObject();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->name(), "StageMeridianRooftops");
    EXPECT_NE(stage->transform().Find("Antenna Light"), nullptr);
    EXPECT_TRUE(Engine::Renderer::ObjectsWithInvalidMaterials().empty());
    // Exactly one event per fight: a launch that ran twice would send two.
    EXPECT_EQ(PlatformServices::Analytics::SentEvents("CombatStart").size(), 1u);
    // The foe's life is worked out from its own custom level against the player's effective level,
    // so the foe's level comes first.
    EXPECT_EQ(Package::Config()->characters[1]->lifePoints,
              CustomMainMenuScreen::GetHealth(3, fights->PlayerEffectiveLevel()));
    ASSERT_TRUE(runtime->RunUntil([] { return Package::CurrentBattle()->IsOver(); }, 900));
    EXPECT_NE(Package::CurrentBattle()->Winner(), nullptr);
}
