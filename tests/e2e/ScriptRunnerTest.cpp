#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <utility>
#include <vector>
#include <stdexcept>
#include <string>

#include "app/ScriptRunner.h"
#include "platform/engine/Input.h"
#include "platform/fight/InputState.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Opens a notice a second after it is pressed.
struct DelayedNotice : Component {
    Ref<GameObject> notice;
    void Open() { StartRoutine(Show()); }
    Routine Show() {
        // The delay gives `until` something to wait for: the text is not yet on the screen when
        // the press is made.
        co_await WaitForSeconds(1.0);
        if (notice)
            notice->SetActive(true);
    }
};

Text* AddLabel(const std::string& name, const std::string& text, Transform* parent) {
    // Rich text, so tags are markup: the title of the menu shows as "Welcome fighter".
    auto* label = GameObject::Create(name, parent)->AddComponent<RichText>();
    label->text = text;
    return label;
}

Button* AddButton(const std::string& name, const std::string& label, Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    auto* button = go->AddComponent<Button>();
    if (!label.empty())
        AddLabel(name + "Label", label, &go->transform());
    return button;
}

// Counts the frames that see the Escape key go down and up.
struct BackKeyWatcher : Component {
    int downs = 0, ups = 0;
    void Update() override {
        // Update runs once a frame, so a key that goes down for one frame adds one here.
        downs += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0;
        ups += Input::GetKeyUp(KeyCode::Escape) ? 1 : 0;
    }
};

class ScriptRunnerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The order of creation matters: the tests expect Open as number 1 and ShopButton as
        // number 2. The two OK buttons are there to make a press ambiguous, and Story is a button
        // that cannot be pressed.
        SceneManager::RegisterScene("Menu", [] {
            auto* canvas = GameObject::Create("Canvas");
            Transform* root = &canvas->transform();
            AddLabel("Title", "<b>Welcome</b> <color=red>fighter</color>", root);
            AddLabel("Gems", "Gems: 100", root);
            auto* faded = AddLabel("Faded", "Secret", root);
            // Hidden by its alpha while its object stays active; the notice below is hidden the
            // other way, by being inactive.
            faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0;

            auto* notice = GameObject::Create("Notice", root);
            AddLabel("NoticeText", "A new fighter arrived", &notice->transform());
            notice->SetActive(false);

            auto* open = AddButton("OpenButton", "Open", root);
            // The routine sits on the canvas, which stays active, and not on the notice it has to
            // wake.
            auto* delayed = canvas->AddComponent<DelayedNotice>();
            delayed->notice = notice;
            open->onClick.Add(delayed, &DelayedNotice::Open);

            AddButton("ShopButton", "", root);  // no label: known by its object name
            AddButton("OkA", "OK", root);
            AddButton("OkB", "OK", root);
            AddButton("Locked", "Story", root)->interactable = false;
            // The plus turns a lambda without captures into a plain function pointer.
            AddButton("Play", "Play", root)->onClick.Add(+[] { SceneManager::LoadScene("Fight"); });
            AddButton("Exit", "Exit", root)->onClick.Add(+[] { Application::Quit(); });
            GameObject::Create("Music", root)->AddComponent<Toggle>()->SetIsOn(true);
            AddButton("Boom", "Boom", root)->onClick.Add(+[] {
                throw std::runtime_error("screenIndex out of range");
            });
        });
        SceneManager::RegisterScene("Fight", [] {
            AddLabel("Round", "Round 1", &GameObject::Create("Canvas")->transform());
        });
        SceneManager::LoadScene("Menu");
        Frames(1);
    }

    ScriptRunner::Result Run(const std::string& line) { return runner.RunLine(line, 7); }
    int RunScript(const std::string& script) {
        std::istringstream in(script);
        // Cleared for each script, so a check sees the messages of the latest run only; out goes
        // on growing through the test.
        errors.str("");
        return runner.RunScript(in, errors);
    }

    std::ostringstream out;
    std::ostringstream errors;
    ScriptRunner runner{out};
};

using Outcome = ScriptRunner::Outcome;

TEST_F(ScriptRunnerTest, ViewShowsLabelsAndPressableControls) {
    runner.PrintIfChanged();
    const std::string text = out.str();
    EXPECT_NE(text.find("scene: Menu"), std::string::npos);
    EXPECT_NE(text.find("  Welcome fighter\n"), std::string::npos);
    EXPECT_NE(text.find("[1] Open"), std::string::npos);
    EXPECT_NE(text.find("[2] ShopButton"), std::string::npos);
    EXPECT_NE(text.find("[x] Music"), std::string::npos);
    EXPECT_NE(text.find("  Story\n"), std::string::npos);  // shown, not pressable
    EXPECT_EQ(text.find("] Story"), std::string::npos);
    EXPECT_EQ(text.find("Secret"), std::string::npos);
    EXPECT_EQ(text.find("A new fighter"), std::string::npos);
    // Unchanged: printed once.
    runner.PrintIfChanged();
    runner.Advance(0.5);
    EXPECT_EQ(out.str(), text);
}

TEST_F(ScriptRunnerTest, CommandsThatHold) {
    const double before = Time::realtimeAsDouble();
    EXPECT_EQ(Run("wait 2").outcome, Outcome::Ok);
    EXPECT_NEAR(Time::realtimeAsDouble() - before, 2.0, 0.02);
    // Part of a shown text is enough: "Gems: 1" is found in "Gems: 100". Quotes round the text are
    // optional.
    EXPECT_EQ(Run("expect Gems: 1").outcome, Outcome::Ok);
    EXPECT_EQ(Run("expect \"Welcome fighter\"").outcome, Outcome::Ok);
    EXPECT_EQ(Run("scene Menu").outcome, Outcome::Ok);
    EXPECT_EQ(Run("   # a comment").outcome, Outcome::Ok);
    EXPECT_EQ(Run("").outcome, Outcome::Ok);
    EXPECT_EQ(Run("press Open").outcome, Outcome::Ok);
    // The last word is the limit in seconds, and the notice opens one second after the press, well
    // within 3.
    EXPECT_EQ(Run("until new fighter 3").outcome, Outcome::Ok);
    EXPECT_EQ(Run("press ShopButton").outcome, Outcome::Ok);
    EXPECT_EQ(Run("press Music").outcome, Outcome::Ok);
    // The toggle was set on when the scene was built, so one press leaves it off.
    EXPECT_EQ(Run("expect [ ] Music").outcome, Outcome::Ok);
    EXPECT_EQ(Run("press Play").outcome, Outcome::Ok);
    // Holds right after the press, with no wait between. From here the menu is gone, so the
    // presses on its controls have to come before.
    EXPECT_EQ(Run("scene Fight").outcome, Outcome::Ok);
    EXPECT_EQ(Run("until \"Round 1\"").outcome, Outcome::Ok);
    EXPECT_EQ(Run("quit").outcome, Outcome::Quit);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndTheScreen) {
    const std::pair<const char*, const char*> cases[] = {
        {"expect Victory", "nothing shows \"Victory\""},
        {"scene Fight", "the active scene is \"Menu\""},
        {"press Nothing", "no pressable control \"Nothing\""},
        {"press OK", "2 pressable controls match \"OK\""},
        {"press Story", "no pressable control \"Story\""},
        {"press Secret", "no pressable control \"Secret\""},
        {"until \"A new fighter\" 2", "\"A new fighter\" did not show within 2 s"},
        {"press Boom", "the game stopped on an error: screenIndex out of range"},
    };
    // Each case expects Menu and its Open button on the screen, so no line here may leave the
    // scene or change it for the next. The exception thrown by Boom comes back as a failed outcome
    // and does not reach the test.
    for (const auto& [line, why] : cases) {
        SCOPED_TRACE(line);
        const auto r = Run(line);
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_EQ(r.message.rfind(std::string("line 7: ") + line + ": " + why, 0), 0u) << r.message;
        EXPECT_NE(r.message.find("on screen:\n    scene: Menu"), std::string::npos);
        EXPECT_NE(r.message.find("[1] Open"), std::string::npos);
    }
}

TEST_F(ScriptRunnerTest, UntilTimesOutOnTheClock) {
    const double before = Time::realtimeAsDouble();
    EXPECT_EQ(Run("until Victory 1.5").outcome, Outcome::Failed);
    EXPECT_NEAR(Time::realtimeAsDouble() - before, 1.5, 0.02);
    // The default limit is 30 s; a last word that is not a number belongs to the text.
    EXPECT_EQ(Run("until Gems: 100").outcome, Outcome::Ok);
    EXPECT_EQ(Run("until Victory").outcome, Outcome::Failed);
    // 1.5 s and the default 30 s make 31.5; the `until` between them is met at once and adds
    // nothing.
    EXPECT_NEAR(Time::realtimeAsDouble() - before, 31.5, 0.05);
}

TEST_F(ScriptRunnerTest, MalformedLinesAreUsageErrors) {
    // Some of these are numbers that parse and are still refused, such as 1e9, -1 and nan. After a
    // quoted text a further word must be a limit, so `until "x" soon` is an error. `clock` needs
    // its plus sign, which rules out both 60 and -60.
    for (const char* line :
         {"wait", "wait soon", "wait -1", "wait 1e9", "wait nan", "dance", "press", "expect \"\"",
          "until", "until \"x\" soon", "until \"open", "quit now", "clock", "clock 60", "clock -60",
          "clock +", "clock +soon", "clock +1e12", "clock +nan"}) {
        SCOPED_TRACE(line);
        const auto r = Run(line);
        EXPECT_EQ(r.outcome, Outcome::UsageError);
        EXPECT_EQ(r.message.rfind(std::string("line 7: ") + line, 0), 0u) << r.message;
    }
}

TEST_F(ScriptRunnerTest, ClockMovesTheCalendarForwardAndLeavesGameTimeAlone) {
    Calendar::SetUtcMilliseconds(1700000000000);
    const double gameTime = Time::timeAsDouble();
    const std::int64_t frames = Time::frameCount();
    EXPECT_EQ(Run("clock +86400").outcome, Outcome::Ok);
    EXPECT_EQ(Run("clock +0.5").outcome, Outcome::Ok);
    // A day is 86400000 ms and the half second 500 ms, added to 1700000000000.
    EXPECT_EQ(Calendar::UtcMilliseconds(), 1700086400500);
    // Exact equality is right for these doubles: the command runs no frame, so game time is
    // untouched.
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    EXPECT_EQ(Time::frameCount(), frames);
}

TEST_F(ScriptRunnerTest, ScriptsStopAtTheFirstFailure) {
    EXPECT_EQ(RunScript("# tour\n\nexpect Welcome\nwait 0.5\n"), 0);
    // The result tells the kinds of end apart: 0 for a script that ran through or quit, 1 for a
    // line that failed, 2 for a line that is malformed.
    EXPECT_EQ(RunScript("expect Welcome\nexpect Victory\npress Play\n"), 1);
    EXPECT_EQ(errors.str().rfind("line 2: expect Victory", 0), 0u) << errors.str();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");  // line 3 never ran
    EXPECT_EQ(RunScript("wait 1\nbogus\n"), 2);
    EXPECT_EQ(errors.str().rfind("line 2: bogus", 0), 0u);
    // The line after `quit` would fail if it ran, so 0 shows that it did not.
    EXPECT_EQ(RunScript("quit\nexpect Victory\n"), 0);
}

TEST_F(ScriptRunnerTest, GameQuitEndsTheScript) {
    // Here the game asks to quit, through the button's handler, and the runner has to notice it
    // before it reads the next line.
    EXPECT_EQ(RunScript("press Exit\nexpect Victory\n"), 0);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(ScriptRunnerTest, InteractivePressesByNumber) {
    std::istringstream in("1\n\n99\nexpect Victory\nscene Menu\nquit\n");
    EXPECT_EQ(runner.RunInteractive(in), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("A new fighter arrived"), std::string::npos);
    EXPECT_NE(text.find("No control has the number 99."), std::string::npos);
    EXPECT_NE(text.find("line 4: expect Victory: nothing shows"), std::string::npos);
}

// Lines of input, each arriving a set number of seconds of a fake wall clock after it is asked
// for (a player thinking, a pipe that stays quiet).
class SlowInput : public std::streambuf {
public:
    SlowInput(double& wall, std::vector<std::pair<double, std::string>> lines)
        : wall_(wall), lines_(std::move(lines)) {}
    std::vector<double> arrivals;  // on the wall clock

protected:
    // Runs when the buffer is used up, so once for each line, as the reader asks for it. The delay
    // is added to the wall clock first and the arrival noted after, so the gap between two
    // arrivals is the time the earlier command took plus the delay of the later line.
    int_type underflow() override {
        if (next_ == lines_.size())
            return traits_type::eof();
        wall_ += lines_[next_].first;
        arrivals.push_back(wall_);
        // The stream reads straight from this string through the pointers given to setg, so it has
        // to be a member that lasts until the next call.
        current_ = lines_[next_++].second + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_.front());
    }

private:
    // A reference to the test's own variable, which the runner's clock reads too: a delay here is
    // time passing for the runner.
    double& wall_;
    std::vector<std::pair<double, std::string>> lines_;
    std::size_t next_ = 0;
    std::string current_;
};

// Paced frames after 25 s without input: the wait is not paid back as frames at once, so the
// next `wait 8` takes 8 s of the wall clock, in a script and at the prompt alike.
TEST_F(ScriptRunnerTest, APacedRunDoesNotPayBackTheTimeItWaitedForInput) {
    double wall = 100;
    runner.SetPace(1);
    // The first function tells the time and the second sleeps until a given time. Sleeping just
    // moves the variable on; the max keeps a moment already past from turning it back.
    runner.SetWallClock({[&] { return wall; }, [&](double at) { wall = std::max(wall, at); }});
    // The runner and the wall clock carry over to the second pass, so nothing owed from the first
    // may show there.
    for (const bool interactive : {false, true}) {
        SCOPED_TRACE(interactive ? "interactive" : "script");
        SlowInput input(wall, {{0, "wait 1"}, {25, "wait 8"}, {0, "wait 0.5"}, {0, "quit"}});
        std::istream in(&input);
        const double gameStart = Time::timeAsDouble();
        if (interactive)
            EXPECT_EQ(runner.RunInteractive(in), 0);
        else
            EXPECT_EQ(runner.RunScript(in, errors), 0) << errors.str();
        ASSERT_EQ(input.arrivals.size(), 4u);
        const double frame = runtime->FrameSeconds();
        // In the first pass the lines arrive at about 100, 126, 134 and 134.5. Were the 25 quiet
        // seconds paid back, they would cover all of `wait 8`, and this gap would be close to 0.
        EXPECT_NEAR(input.arrivals[2] - input.arrivals[1], 8.0, 2 * frame);
        EXPECT_NEAR(input.arrivals[3] - input.arrivals[2], 0.5, 2 * frame);
        // 1 + 8 + 0.5: the quiet time moves the wall clock but not the game.
        EXPECT_NEAR(Time::timeAsDouble() - gameStart, 9.5, 2 * frame);
    }
}

// Frames that run late on their own (a slow machine) are still made up for.
TEST_F(ScriptRunnerTest, APacedRunStillCatchesUpWithSlowFrames) {
    double wall = 0;
    runner.SetPace(1);
    int sleeps = 0;
    runner.SetWallClock({[&] { return wall; }, [&](double at) {
                             ++sleeps;
                             wall = std::max(wall, at);
                         }});
    Run("wait 0.5");
    // The wall is now at 2.5 with only 0.5 s played. The next two seconds of frames bring the game
    // level with it, so the wall should hardly move.
    wall += 2;  // the frames took two seconds more than their share
    const int before = sleeps;
    Run("wait 2");
    EXPECT_LE(sleeps - before, 2);  // the two seconds owed ran at once
    EXPECT_NEAR(wall, 2.5, 2 * runtime->FrameSeconds());
}

TEST_F(ScriptRunnerTest, KeysAreHeldAndTappedOnPlayerOnesPadWhileTheScriptGoesOn) {
    Fight::InputState& pad = Fight::InputState::Player1();
    const double before = Time::realtimeAsDouble();
    ASSERT_EQ(Run("hold Right 1").outcome, Outcome::Ok);
    EXPECT_NEAR(Time::realtimeAsDouble(), before, 1e-9);  // it does not wait
    EXPECT_EQ(pad.GetAxis(Fight::Axis::Horizontal), 1);
    EXPECT_EQ(Run("wait 0.9").outcome, Outcome::Ok);
    EXPECT_EQ(pad.GetAxis(Fight::Axis::Horizontal), 1);
    EXPECT_EQ(Run("wait 0.2").outcome, Outcome::Ok);
    // 0.9 + 0.2 = 1.1 s, just past the hold of 1 s.
    EXPECT_EQ(pad.GetAxis(Fight::Axis::Horizontal), 0);

    // Drops any press still waiting, so the next check sees only its own tap.
    pad.TakePresses();
    ASSERT_EQ(Run("tap Z").outcome, Outcome::Ok);
    EXPECT_EQ(pad.TakePresses(), 1u);              // button 1
    ASSERT_EQ(Run("tap j").outcome, Outcome::Ok);  // button 1 again while Z is still held
    EXPECT_EQ(pad.TakePresses(), 1u);
    EXPECT_EQ(Run("wait 1").outcome, Outcome::Ok);
    EXPECT_FALSE(pad.IsDown(Fight::Button::Button1));

    // Escape is the back key outside a fight: one frame down, then up.
    auto* watcher = GameObject::Create("Watcher")->AddComponent<BackKeyWatcher>();
    // A frame first, so the watcher is already updating when the key goes down.
    Frames(1);
    EXPECT_EQ(Run("tap Esc").outcome, Outcome::Ok);
    EXPECT_EQ(Run("wait 0.1").outcome, Outcome::Ok);
    EXPECT_EQ(watcher->downs, 1);
    EXPECT_EQ(watcher->ups, 1);
    // P has nothing to pause here.
    const auto paused = Run("tap P");
    // Failed and not UsageError: the key is known, but the state of the game has no use for it.
    EXPECT_EQ(paused.outcome, Outcome::Failed);
    EXPECT_EQ(paused.message.rfind("line 7: tap P: there is no fight to pause or resume", 0), 0u)
        << paused.message;
    // The pad comes from a static call and is not the fixture's own, so it is cleared before
    // another test can meet its state.
    pad.Clear();
}

TEST_F(ScriptRunnerTest, KeyCommandsNeedAKnownKeyAndAHoldItsTime) {
    // `tap` takes exactly one key, while `hold` needs a key and then a time that is not negative;
    // `hold 2` has the time alone.
    for (const char* line :
         {"tap", "tap q", "tap Right Left", "hold z", "hold z soon", "hold Right -1", "hold 2"}) {
        SCOPED_TRACE(line);
        const auto r = Run(line);
        EXPECT_EQ(r.outcome, Outcome::UsageError);
        EXPECT_EQ(r.message.rfind(std::string("line 7: ") + line, 0), 0u) << r.message;
    }
}

TEST_F(ScriptRunnerTest, InteractiveCallsUnknownInputUnknown) {
    std::istringstream in("dance now\nquit\n");
    EXPECT_EQ(runner.RunInteractive(in), 0);
    const std::string text = out.str();
    // At the prompt an unknown word gets a hint on what to type, with no line number, while a
    // script reports it as a usage error on its line.
    EXPECT_NE(text.find("Unknown input \"dance now\": type the number of a control"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("line 1"), std::string::npos) << text;
}

}  // namespace
