/*
 * Runs whole fights on engine frames and checks how the static fight package works with the
 * engine: screens, pause, audio, scenes, stages and restarts. The fixture resets the package,
 * makes sure its driver exists, shortens the delays and registers templates for recording screens.
 * Tests then configure the package, start a game and let the runtime run for a time or until the
 * fight is over. Event handlers and screens write into one shared trail, so their relative order
 * can be compared. Settings and event handlers are global to the package, so they must be in place
 * before a game starts and be cleared between runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/fight/Autopilot.h"
#include "platform/fight/EngineScreens.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "platform/fight/PackageDriver.h"
#include "platform/fight/PackageScene.h"
#include "platform/ui/Audio.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Fight;

std::string Name(const CharacterPtr& c) {
    return c ? c->characterName : "-";
}

// What the package's events and the game's screens saw, in order.
struct Trail {
    std::vector<std::string> lines;
    std::vector<float> timer;

    // Adds handlers that keep a pointer to this trail, so it must stay where it is until the
    // events are cleared. Calling it twice without clearing would record each line twice.
    void Watch() {
        Events::OnGameBegin.Add([this](CharacterPtr a, CharacterPtr b, StagePtr) {
            lines.push_back("begin " + Name(a) + " " + Name(b));
        });
        Events::OnRoundBegin.Add([this](int n) { lines.push_back("round " + std::to_string(n)); });
        Events::OnRoundEnd.Add(
            [this](CharacterPtr w, CharacterPtr) { lines.push_back("round end " + Name(w)); });
        Events::OnTimeOver.Add([this] { lines.push_back("time over"); });
        Events::OnGameEnd.Add([this](CharacterPtr w, CharacterPtr l) {
            lines.push_back("end " + Name(w) + " " + Name(l));
        });
        Events::OnTimer.Add([this](float t) { timer.push_back(t); });
    }
    // Drops the lines that start with one of the prefixes and keeps the order of the rest; "gui"
    // therefore removes all the lines of the recording interface.
    std::vector<std::string> Without(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            bool skip = false;
            for (const char* p : prefixes)
                skip = skip || l.rfind(p, 0) == 0;
            if (!skip)
                out.push_back(l);
        }
        return out;
    }
};

// The engine builds the screens from templates and cannot hand them a trail, so they find the
// current test's trail here. It is set only while a test of the fixture runs.
Trail* g_trail = nullptr;

struct RecordingBattleGUI : BattleGUIComponent {
    void OnShow() override { g_trail->lines.push_back("gui shown"); }
    void OnGameBegin(CharacterPtr a, CharacterPtr b, StagePtr s) override {
        // The base handler still runs, so the interface behaves as usual and the recording is an
        // addition.
        BattleGUI::OnGameBegin(a, b, s);
        g_trail->lines.push_back("gui begin");
    }
    void OnGameEnd(CharacterPtr w, CharacterPtr l) override {
        BattleGUI::OnGameEnd(w, l);
        g_trail->lines.push_back("gui end");
    }
    void OnHide() override { g_trail->lines.push_back("gui hidden"); }
};

struct RecordingAfterBattle : AfterBattleScreenComponent {
    void OnShow() override { g_trail->lines.push_back("after battle shown"); }
};

class FightEngineTest : public EngineFixture {
protected:
    // The order matters: the engine comes up first, then the leftovers are cleared, and only then
    // is the package configured, since a later reset would undo the settings.
    void SetUp() override {
        EngineFixture::SetUp();
        // Whatever an earlier test left behind without an engine run.
        Package::Reset();
        Events::ClearAll();
        g_trail = &trail;
        PackageDriver::Ensure();
        Package::SetSeed(7);
        auto config = Package::Config();
        // Short delays keep the runs brief. The 0.5 seconds after the battle also leave a gap in
        // which a test can look at the finished fight before the next screen replaces the
        // interface.
        config->roundOptions.introDelay = 0.2f;
        config->roundOptions.endRoundDelay = 0.2f;
        config->roundOptions.afterBattleDelay = 0.5f;
        // A template is a function that builds a new object when its screen is to be shown, so
        // each fight gets an interface of its own.
        Engine::Resources::RegisterTemplate("BattleGUI", [] {
            auto* o = Engine::GameObject::Create("Battle GUI");
            o->AddComponent<RecordingBattleGUI>();
            return o;
        });
        Engine::Resources::RegisterTemplate("VersusModeAfterBattleScreen", [] {
            auto* o = Engine::GameObject::Create("After Battle");
            o->AddComponent<RecordingAfterBattle>();
            return o;
        });
    }
    // The engine goes down first because screens hidden on the way still write to the trail;
    // clearing the pointer earlier would make them use null.
    void TearDown() override {
        EngineFixture::TearDown();
        g_trail = nullptr;
    }

    static void BothComputer() {
        Package::SetCPU(1, true);
        Package::SetCPU(2, true);
    }
    // Runs frames until the fight is over (false when it is not within the limit).
    bool RunFightToEnd(double maxSeconds = 1200) {
        // A missing battle counts as over too, so that a vanished fight does not use up the whole
        // limit. A test that needs the battle has to check the pointer afterwards.
        return runtime->RunUntil(
            [] {
                return Package::CurrentBattle() == nullptr || Package::CurrentBattle()->IsOver();
            },
            maxSeconds);
    }

    Trail trail;
};

TEST_F(FightEngineTest, TwoComputerSidesFightToAWinnerOnEngineFrames) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        // Assigned in place, so the address known to the handlers and to g_trail stays valid.
        trail = {};
        Package::SetSeed(seed);
        BothComputer();
        Package::Config()->aiOptions.difficulty = AIDifficultyLevel::Hard;
        trail.Watch();
        ASSERT_TRUE(Package::StartGame());
        ASSERT_TRUE(RunFightToEnd());
        Battle* battle = Package::CurrentBattle();
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(battle->Winner(), nullptr);
        EXPECT_EQ(battle->Winner()->RoundsWon(), battle->RoundsToWin());
        EXPECT_LT(battle->Loser()->RoundsWon(), battle->RoundsToWin());

        // The game's order of events: begin, rounds each begun then ended, end.
        const auto lines = trail.Without({"time over", "gui shown"});
        ASSERT_GE(lines.size(), 3u);
        // The interface hears of the beginning before the package's own event is raised; at the
        // end of the fight the order is the same.
        EXPECT_EQ(lines[0], "gui begin");
        EXPECT_EQ(lines[1],
                  "begin " + Name(Package::GetPlayer1()) + " " + Name(Package::GetPlayer2()));
        int round = 0;
        std::size_t i = 2;
        // Takes a begin and an end per turn and stops at "gui end". A fight of 2 to 1 has three
        // pairs at places 2 to 7, leaving i at 8 and ten lines in total.
        for (; i + 1 < lines.size() && lines[i].rfind("round ", 0) == 0; i += 2) {
            EXPECT_EQ(lines[i], "round " + std::to_string(++round));
            EXPECT_EQ(lines[i + 1].rfind("round end ", 0), 0u) << lines[i + 1];
        }
        // A round goes to one side or the other, so the wins of both add up to the rounds played.
        EXPECT_EQ(round, battle->RoundsToWin() + battle->Loser()->RoundsWon());
        ASSERT_EQ(lines.size(), i + 2);
        EXPECT_EQ(lines[i], "gui end");
        EXPECT_EQ(lines[i + 1], "end " + Name(battle->Winner()->Character()) + " " +
                                    Name(battle->Loser()->Character()));

        // The after-battle screen follows as an object of its template; the GUI object goes.
        runtime->RunFor(0.6);
        EXPECT_NE(dynamic_cast<RecordingAfterBattle*>(Package::CurrentScreen()), nullptr);
        EXPECT_EQ(trail.lines.back(), "after battle shown");
        EXPECT_EQ(Engine::FindObjectOfType<RecordingBattleGUI>(), nullptr);
        // Without this the next seed's Watch would add a second set of handlers and double the
        // lines.
        Events::ClearAll();
    }
}

TEST_F(FightEngineTest, TimerCountsDownAndEndsRoundsByTimeOver) {
    // Nobody moves: every round ends when its time is up.
    Package::SetCPU(1, false);
    Package::SetCPU(2, false);
    auto config = Package::Config();
    config->roundOptions.roundTime = 3;
    config->roundOptions.totalRounds = 3;
    trail.Watch();
    ASSERT_TRUE(Package::StartGame());
    // Two rounds of 3 seconds and their short delays take well under the limit, which is there to
    // stop a timer that never runs out.
    ASSERT_TRUE(RunFightToEnd(60));
    // Equal life at time over gives the round to player 1, who wins two of three.
    EXPECT_EQ(trail.Without({"gui"}),
              (std::vector<std::string>{"begin Fighter 1 Fighter 2", "round 1", "time over",
                                        "round end Fighter 1", "round 2", "time over",
                                        "round end Fighter 1", "end Fighter 1 Fighter 2"}));
    // Each round: 3 at its begin, whole seconds down to 0.
    const std::vector<float> round{3, 2, 1, 0};
    // Two rounds of four values make 8; the index modulo 4 starts the expected countdown again at
    // the fifth value.
    ASSERT_EQ(trail.timer.size(), 2 * round.size());
    for (std::size_t i = 0; i < trail.timer.size(); ++i)
        EXPECT_FLOAT_EQ(std::ceil(trail.timer[i]), round[i % round.size()]) << i;
}

// Pausing sets the engine's time scale to 0. Frames go on, but the fight takes no steps until the
// scale is back at 1.
TEST_F(FightEngineTest, PauseStopsTheFightOnTheEngineClock) {
    BothComputer();
    ASSERT_TRUE(Package::StartGame());
    runtime->RunFor(1);
    Battle* battle = Package::CurrentBattle();
    const auto steps = battle->StepCount();
    EXPECT_GT(steps, 0);

    Package::PauseGame(true);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0);
    // The checksum is compared as well as the step count, to notice fighters changed by something
    // other than a step.
    const auto checksum = battle->Checksum();
    runtime->RunFor(5);
    EXPECT_EQ(battle->StepCount(), steps);
    EXPECT_EQ(battle->Checksum(), checksum);

    Package::PauseGame(false);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
    runtime->RunFor(1);
    EXPECT_GT(battle->StepCount(), steps);
}

// The fixture registers no template for the pause screen, so the package falls back to its plain
// component. Showing that screen is enough to pause, and resuming also closes it.
TEST_F(FightEngineTest, PlainPauseScreenPausesWhenNoTemplateIsGiven) {
    BothComputer();
    ASSERT_TRUE(Package::StartGame());
    Package::ShowPauseScreen();
    EXPECT_NE(dynamic_cast<PauseScreenComponent*>(Package::CurrentPauseScreen()), nullptr);
    EXPECT_TRUE(Package::IsPaused());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0);
    Package::PauseGame(false);
    EXPECT_EQ(Package::CurrentPauseScreen(), nullptr);
    // The package forgets the screen at once, but the engine removes a destroyed object with the
    // frame, so the search has to wait for one.
    Frames(1);
    EXPECT_EQ(Engine::FindObjectOfType<PauseScreenComponent>(), nullptr);
}

// The object is destroyed directly through the engine, not through the package, which must then
// drop its pointer and carry on with the fight.
TEST_F(FightEngineTest, ScreenObjectDestroyedByTheEngineIsForgotten) {
    BothComputer();
    ASSERT_TRUE(Package::StartGame());
    auto* gui = Engine::FindObjectOfType<RecordingBattleGUI>();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(Package::CurrentScreen(), static_cast<Screen*>(gui));
    Engine::Destroy(&gui->gameObject());
    Frames(1);
    EXPECT_EQ(Package::CurrentScreen(), nullptr);
    // The fight goes on without its interface.
    EXPECT_TRUE(RunFightToEnd());
}

// The template builds an object, but one without a screen component. The call returns null, logs
// an error and leaves no stray object in the scene.
TEST_F(FightEngineTest, TemplateWithoutAScreenShowsNothing) {
    Engine::Resources::RegisterTemplate("ConnectionLostScreen",
                                        [] { return Engine::GameObject::Create("Empty"); });
    // Capturing has to begin before the call, or the error would be missed.
    Engine::LogCapture log;
    EXPECT_EQ(Package::ShowScreen(ScreenKind::ConnectionLost), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "holds no package screen"));
    EXPECT_EQ(runtime->Find("Empty"), nullptr);
}

// The autopilot plays for a side that still counts as human. It is engaged before the fight starts
// and outlasts it, until it is disengaged.
TEST_F(FightEngineTest, AutopilotPlaysPlayerOneAsAHumanSide) {
    Package::SetCPU(1, false);
    Package::SetCPU(2, true);
    Autopilot::Engage(1, AIDifficultyLevel::VeryHard, 11);
    ASSERT_TRUE(Package::StartGame());
    EXPECT_FALSE(Package::Player1Controls()->IsCPU());
    ASSERT_TRUE(RunFightToEnd());
    EXPECT_GT(Package::Player1Controls()->MovesPerformed(), 0);
    ASSERT_NE(Autopilot::Engaged(1), nullptr);
    EXPECT_EQ(Autopilot::Engaged(1)->Level(), AIDifficultyLevel::VeryHard);

    Autopilot::Disengage(1);
    EXPECT_EQ(Autopilot::Engaged(1), nullptr);
    // A second fight shows the difference: its moves count from 0 and stay there, since nobody
    // plays player 1 any more.
    ASSERT_TRUE(Package::StartGame());
    runtime->RunFor(5);
    EXPECT_EQ(Package::Player1Controls()->MovesPerformed(), 0);
}

// Digits from 0 to 5 and level names are accepted, whatever the case and with a space or an
// underscore between words. A name must match as a whole, so "hardest" is not taken for "hard".
TEST(FightAutopilotLevel, ParsesNumbersAndNames) {
    const struct {
        const char* text;
        std::optional<AIDifficultyLevel> level;
    } cases[] = {
        {"0", AIDifficultyLevel::VeryEasy},
        {"5", AIDifficultyLevel::Impossible},
        {"hard", AIDifficultyLevel::Hard},
        {"Very Hard", AIDifficultyLevel::VeryHard},
        {"very_easy", AIDifficultyLevel::VeryEasy},
        {"NORMAL", AIDifficultyLevel::Normal},
        {"6", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"hardest", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAIDifficulty(c.text), c.level) << c.text;
}

TEST_F(FightEngineTest, MusicAndSoundsPlayThroughAudioSourcesAtThePackageVolumes) {
    auto music = Engine::AudioClip::Create("music_stage", 60);
    // The clip goes into the stage before the game starts, because starting the fight is what
    // plays the music.
    Package::Config()->stages[0]->music = AssetRef::Of(music);
    Package::SetMusicVolume(0.5f);
    BothComputer();
    ASSERT_TRUE(Package::StartGame());
    Engine::AudioSource* source = PackageDriver::Find()->MusicSource();
    EXPECT_EQ(source->clip, music);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_NE(Engine::AudioPlayLog::Last(), nullptr);
    EXPECT_EQ(Engine::AudioPlayLog::Last()->clip, "music_stage");
    EXPECT_FLOAT_EQ(Engine::AudioPlayLog::Last()->volume, 0.5f);
    EXPECT_TRUE(Engine::AudioPlayLog::Last()->loop);

    // A volume switched off in the middle of the fight silences the playing music.
    Package::SetMusicVolume(0);
    // The source takes on the new volume with the next frame, without the music being started
    // again.
    Frames(1);
    EXPECT_FLOAT_EQ(source->volume, 0);

    // Effects have their own volume: this one plays at 0.25 although the music is at 0. It is also
    // a one-shot, whereas the music loops.
    Package::SetSoundFXVolume(0.25f);
    Package::PlaySoundFX(AssetRef::Of(Engine::AudioClip::Create("select")));
    const Engine::AudioPlay* last = Engine::AudioPlayLog::Last();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->clip, "select");
    EXPECT_TRUE(last->oneShot);
    EXPECT_FLOAT_EQ(last->volume, 0.25f);

    Package::StopMusic();
    EXPECT_FALSE(source->isPlaying());
}

// Everything is moved away from its default first, including a running and paused fight, so that
// each check after the restart can fail if something survives.
TEST_F(FightEngineTest, ThePackageStartsFreshInTheNextRun) {
    Package::Config()->roundOptions.totalRounds = 7;
    Package::SetMusicVolume(0);
    Autopilot::Engage(1, AIDifficultyLevel::Easy, 1);
    trail.Watch();
    BothComputer();
    ASSERT_TRUE(Package::StartGame());
    Package::PauseGame(true);

    Restart();
    EXPECT_EQ(Package::Config()->roundOptions.totalRounds, 3);
    EXPECT_FLOAT_EQ(Package::MusicVolume(), 1);
    EXPECT_EQ(Package::CurrentBattle(), nullptr);
    EXPECT_EQ(Package::CurrentScreen(), nullptr);
    EXPECT_FALSE(Package::IsPaused());
    EXPECT_EQ(Autopilot::Engaged(1), nullptr);
    EXPECT_TRUE(Events::OnGameBegin.Empty());
    // The driver object goes with the old run and is not there again until something asks for it.
    EXPECT_EQ(PackageDriver::Find(), nullptr);
}

TEST_F(FightEngineTest, FightSceneShowsTheMenuAndEndsItsFightWhenItGoes) {
    // A local menu that notes when it is shown; entering the fight scene should show it without
    // any call from the test.
    struct Menu : MainMenuScreenComponent {
        void OnShow() override { g_trail->lines.push_back("menu shown"); }
    };
    Engine::Resources::RegisterTemplate("MainMenuScreen", [] {
        auto* o = Engine::GameObject::Create("Menu");
        o->AddComponent<Menu>();
        return o;
    });
    Engine::SceneManager::RegisterScene(
        "Fight", [] { Engine::GameObject::Create("FightScene")->AddComponent<PackageScene>(); });
    Engine::SceneManager::RegisterScene("Elsewhere", [] {});
    Engine::SceneManager::LoadScene("Fight");
    // Loading a scene takes effect while frames run, so the menu cannot be expected right after
    // the request.
    Frames(2);
    EXPECT_EQ(trail.lines, std::vector<std::string>{"menu shown"});
    EXPECT_NE(dynamic_cast<Menu*>(Package::CurrentScreen()), nullptr);

    BothComputer();
    ASSERT_TRUE(Package::StartGame());
    // The fight is left while paused on purpose. If the time scale stayed at 0, the scene loaded
    // next would stand still.
    Package::PauseGame(true);
    Engine::SceneManager::LoadScene("Elsewhere");
    Frames(1);
    EXPECT_EQ(Package::CurrentBattle(), nullptr);
    EXPECT_EQ(Package::CurrentScreen(), nullptr);
    EXPECT_FALSE(Package::IsPaused());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
    // The driver stays for the run.
    EXPECT_NE(PackageDriver::Find(), nullptr);
}

// Covers a stage's whole life: built at the start of a fight, replaced by the next fight's stage,
// removed when a fight is abandoned. The counter tells a new build from a reused object.
TEST_F(FightEngineTest, EachFightBuildsItsStageInTheSceneAndTheNextOneReplacesIt) {
    int built = 0;
    auto dock = Engine::TemplateAsset::FromCode("StageDock", [&built] {
        ++built;
        auto* root = Engine::GameObject::Create("StageDock");
        Engine::GameObject::Create("suelo_consolas", &root->transform());
        return root;
    });
    Package::Config()->stages[0]->stageTemplate = AssetRef::Of(dock);
    BothComputer();
    ASSERT_TRUE(Package::StartGame());
    // This kind of reference turns empty when its object is destroyed, so it can be tested after
    // the replacement, where a plain pointer would dangle.
    const Engine::Ref<Engine::GameObject> first = PackageDriver::Find()->StageObject();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "StageDock");
    EXPECT_FALSE(first->scene()->IsPersistent());  // it goes with the fight's scene
    EXPECT_NE(Engine::Runtime::Current().Find("suelo_consolas"), nullptr);

    ASSERT_TRUE(Package::StartGame());
    // The old stage is gone once a frame has run; the count of 2 shows that the new one was built,
    // not kept.
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(built, 2);
    ASSERT_NE(PackageDriver::Find()->StageObject(), nullptr);

    // An abandoned fight takes its stage along; a stage known only by name is looked up.
    Package::EndGame();
    Frames(1);
    EXPECT_EQ(PackageDriver::Find()->StageObject(), nullptr);
    EXPECT_EQ(Engine::Runtime::Current().Find("suelo_consolas"), nullptr);
    Engine::Resources::RegisterTemplate("StageRoof",
                                        [] { return Engine::GameObject::Create("StageRoof"); });
    // Here the reference holds a name and two null pointers, so the stage has to come from the
    // template registered under that name.
    Package::Config()->stages[0]->stageTemplate = {"StageRoof", nullptr, nullptr};
    ASSERT_TRUE(Package::StartGame());
    ASSERT_NE(PackageDriver::Find()->StageObject(), nullptr);
    EXPECT_EQ(PackageDriver::Find()->StageObject()->name(), "StageRoof");
}

}  // namespace
