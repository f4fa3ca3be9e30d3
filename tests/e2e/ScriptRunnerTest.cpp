/*
 * Pins the script language of ScriptRunner on a small scene: what the view prints, what each
 * command accepts and how failures are told. The "Menu" scene holds an object for each case, such
 * as a faded label, a locked button and two buttons with the same text. Run feeds a single line
 * and looks at its outcome, while RunScript feeds a whole text and looks at the exit code.
 * Durations are measured on the engine's clock.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "app/ScriptRunner.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Opens a notice a second after it is pressed.
struct DelayedNotice : Component {
    Ref<GameObject> notice;
    // Starts the routine and returns, so the press is over long before the notice shows; this
    // gives `until` something to wait for.
    void Open() { StartRoutine(Show()); }
    Routine Show() {
        co_await WaitForSeconds(1.0);
        // The notice may be destroyed during the wait, so the Ref is tested only after it.
        if (notice)
            notice->SetActive(true);
    }
};

// Uses RichText, so a text may carry markup; the view is expected to show it without the tags.
Text* AddLabel(const std::string& name, const std::string& text, Transform* parent) {
    auto* label = GameObject::Create(name, parent)->AddComponent<RichText>();
    label->text = text;
    return label;
}

// The label is a child object of the button. An empty label adds no child at all, which leaves the
// object's name as the only thing to know the button by.
Button* AddButton(const std::string& name, const std::string& label, Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    auto* button = go->AddComponent<Button>();
    if (!label.empty())
        AddLabel(name + "Label", label, &go->transform());
    return button;
}

class ScriptRunnerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::RegisterScene("Menu", [] {
            auto* canvas = GameObject::Create("Canvas");
            Transform* root = &canvas->transform();
            AddLabel("Title", "<b>Welcome</b> <color=red>fighter</color>", root);
            AddLabel("Gems", "Gems: 100", root);
            // The object stays active and only its fade group hides it, a different way to be
            // unseen than the inactive notice below.
            auto* faded = AddLabel("Faded", "Secret", root);
            faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0;

            auto* notice = GameObject::Create("Notice", root);
            AddLabel("NoticeText", "A new fighter arrived", &notice->transform());
            notice->SetActive(false);

            auto* open = AddButton("OpenButton", "Open", root);
            // The component sits on the canvas, which stays active, and not on the notice that it
            // has to switch on.
            auto* delayed = canvas->AddComponent<DelayedNotice>();
            delayed->notice = notice;
            open->onClick.Add(delayed, &DelayedNotice::Open);

            AddButton("ShopButton", "", root);  // no label: known by its object name
            // Two controls with one text, for the press that cannot tell which is meant.
            AddButton("OkA", "OK", root);
            AddButton("OkB", "OK", root);
            AddButton("Locked", "Story", root)->interactable = false;
            // The unary + turns the lambda into a plain function pointer before it reaches Add;
            // this works only while the lambda captures nothing.
            AddButton("Play", "Play", root)->onClick.Add(+[] { SceneManager::LoadScene("Fight"); });
            AddButton("Exit", "Exit", root)->onClick.Add(+[] { Application::Quit(); });
            GameObject::Create("Music", root)->AddComponent<Toggle>()->SetIsOn(true);
            // Throws out of a press, to show that the runner reports the error as a failed line
            // and the test goes on.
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
    // Only pressable controls get a number, so Open is 1 although two labels stand before it.
    EXPECT_NE(text.find("[1] Open"), std::string::npos);
    EXPECT_NE(text.find("[2] ShopButton"), std::string::npos);
    EXPECT_NE(text.find("[x] Music"), std::string::npos);
    EXPECT_NE(text.find("  Story\n"), std::string::npos);  // shown, not pressable
    EXPECT_EQ(text.find("] Story"), std::string::npos);
    EXPECT_EQ(text.find("Secret"), std::string::npos);
    EXPECT_EQ(text.find("A new fighter"), std::string::npos);
    // Unchanged: printed once.
    runner.PrintIfChanged();
    // Half a second passes with nothing new on the screen, so `out` must stay as the first print
    // left it.
    runner.Advance(0.5);
    EXPECT_EQ(out.str(), text);
}

TEST_F(ScriptRunnerTest, CommandsThatHold) {
    const double before = Time::realtimeAsDouble();
    EXPECT_EQ(Run("wait 2").outcome, Outcome::Ok);
    EXPECT_NEAR(Time::realtimeAsDouble() - before, 2.0, 0.02);
    // A part of the text is enough: "Gems: 1" is found in "Gems: 100".
    EXPECT_EQ(Run("expect Gems: 1").outcome, Outcome::Ok);
    EXPECT_EQ(Run("expect \"Welcome fighter\"").outcome, Outcome::Ok);
    EXPECT_EQ(Run("scene Menu").outcome, Outcome::Ok);
    EXPECT_EQ(Run("   # a comment").outcome, Outcome::Ok);
    EXPECT_EQ(Run("").outcome, Outcome::Ok);
    EXPECT_EQ(Run("press Open").outcome, Outcome::Ok);
    // The notice shows 1 s after the press of Open, well within the limit of 3 s given by the last
    // word.
    EXPECT_EQ(Run("until new fighter 3").outcome, Outcome::Ok);
    EXPECT_EQ(Run("press ShopButton").outcome, Outcome::Ok);
    // The toggle starts switched on, so one press clears it.
    EXPECT_EQ(Run("press Music").outcome, Outcome::Ok);
    EXPECT_EQ(Run("expect [ ] Music").outcome, Outcome::Ok);
    // Leaves the menu for good, so the lines that need its controls have to come before this one.
    EXPECT_EQ(Run("press Play").outcome, Outcome::Ok);
    EXPECT_EQ(Run("scene Fight").outcome, Outcome::Ok);
    EXPECT_EQ(Run("until \"Round 1\"").outcome, Outcome::Ok);
    EXPECT_EQ(Run("quit").outcome, Outcome::Quit);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndTheScreen) {
    // None of these lines changes the screen, so they can share one scene and the same "on screen"
    // part is expected after each. "A new fighter" times out because nothing has pressed Open.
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
    // Measured from the same start as before: 1.5 s of the first limit plus 30 s of the default
    // make 31.5, as the Gems line held at once.
    EXPECT_EQ(Run("until Victory").outcome, Outcome::Failed);
    EXPECT_NEAR(Time::realtimeAsDouble() - before, 31.5, 0.05);
}

TEST_F(ScriptRunnerTest, MalformedLinesAreUsageErrors) {
    // 1e9 and nan read as numbers and are refused all the same, so a number must also lie in a
    // range. After a closed quote only a limit may follow: `until "x" soon` is malformed, whereas
    // without quotes "soon" would belong to the text.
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
    // A known start makes the sum exact: 86,400 s are 86,400,000 ms and 0.5 s are 500 ms, which
    // gives 1700086400500.
    Calendar::SetUtcMilliseconds(1700000000000);
    const double gameTime = Time::timeAsDouble();
    const std::int64_t frames = Time::frameCount();
    EXPECT_EQ(Run("clock +86400").outcome, Outcome::Ok);
    EXPECT_EQ(Run("clock +0.5").outcome, Outcome::Ok);
    EXPECT_EQ(Calendar::UtcMilliseconds(), 1700086400500);
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    EXPECT_EQ(Time::frameCount(), frames);
}

TEST_F(ScriptRunnerTest, ScriptsStopAtTheFirstFailure) {
    EXPECT_EQ(RunScript("# tour\n\nexpect Welcome\nwait 0.5\n"), 0);
    EXPECT_EQ(RunScript("expect Welcome\nexpect Victory\npress Play\n"), 1);
    EXPECT_EQ(errors.str().rfind("line 2: expect Victory", 0), 0u) << errors.str();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");  // line 3 never ran
    // The exit code tells the cases apart: 0 when the script held or quit, 1 when a step failed, 2
    // when a line was malformed.
    EXPECT_EQ(RunScript("wait 1\nbogus\n"), 2);
    EXPECT_EQ(errors.str().rfind("line 2: bogus", 0), 0u);
    // The line after quit would fail if it ran, so the 0 shows that it did not.
    EXPECT_EQ(RunScript("quit\nexpect Victory\n"), 0);
}

TEST_F(ScriptRunnerTest, GameQuitEndsTheScript) {
    // Here the game itself asks to quit, through the Exit button. The script ends with 0 as after
    // its own quit, and the failing line is not reached.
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

}  // namespace
