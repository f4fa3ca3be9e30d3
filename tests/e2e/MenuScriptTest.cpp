/*
 * Builds a small menu of two screens and a message box with the game's own interface helpers and
 * drives it by script. The buttons act through ScreenManager and PopupManager, whose changes take
 * time, so the tests also look at the moments in between: a box that is closing and a switch that
 * is not finished. The runner lives as long as the test, and each Play picks up the menu as the
 * last one left it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/ScreenManager.h"
#include "scenes/PopupTemplates.h"
#include "scenes/UiBuild.h"
#include "support/EngineFixture.h"
#include "support/SingletonTestAccess.h"

using namespace Engine;

namespace {

class TitleScreen : public BaseScreen {};
class OptionsScreen : public BaseScreen {};

// Puts the Animator and the CanvasGroup on the panel before the screen component, then lists the
// screen with the manager. The title is listed first, and it is the screen the tests start on.
template <typename S>
S* Screen(ScreenManager* manager, const std::string& name, Transform* canvas) {
    GameObject* go = UiBuild::Panel(name, canvas);
    go->AddComponent<Animator>();
    go->AddComponent<CanvasGroup>();
    auto* screen = go->AddComponent<S>();
    manager->screens.emplace_back(screen);
    return screen;
}

void OpenNotice() {
    // The texts are set only when ShowPopup hands back a box.
    if (auto* box = PopupManager::Instance()->ShowPopup<MessageBoxPopup>()) {
        box->SetTitleText("<b>Notice</b>");
        box->SetCaptionText("Servers are resting");
        box->SetButtonText("Understood");
    }
}
// A plain function, so that its address can go to onClick.Add; the manager is looked up at the
// press, not when the scene is built.
void ToOptions() {
    ScreenManager::Instance()->SwitchToScreen<OptionsScreen>();
}
void ToTitle() {
    ScreenManager::Instance()->SwitchToScreen<TitleScreen>();
}

// A menu scene of two screens and a notice, played through scripts.
class MenuScriptTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The reset comes before the scene is registered and loaded, so the screens and popups do
        // not meet a manager left by an earlier test.
        SingletonTestAccess::ResetAll();
        RegisterPopupTemplates();
        SceneManager::RegisterScene("MainMenu", [] {
            Transform* canvas = &UiBuild::Canvas("Canvas", nullptr)->transform();
            auto* manager = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
            Transform* title = &Screen<TitleScreen>(manager, "TitleScreen", canvas)->transform();
            UiBuild::Label("Heading", "Fight Club", title);
            UiBuild::Button("Options", "Options", title)->onClick.Add(&ToOptions);
            UiBuild::Button("News", "News", title)->onClick.Add(&OpenNotice);
            Transform* options =
                &Screen<OptionsScreen>(manager, "OptionsScreen", canvas)->transform();
            UiBuild::Toggle("Music", "Music", true, options);
            UiBuild::Button("Back", "Back", options)->onClick.Add(&ToTitle);
        });
        SceneManager::LoadScene("MainMenu");
        Frames(1);
    }
    void TearDown() override {
        SingletonTestAccess::ResetAll();
        EngineFixture::TearDown();
    }
    int Play(const std::string& script) {
        std::istringstream in(script);
        // Drops the errors of the script before, so a test reads only the latest; `out` keeps the
        // whole run.
        errors.str("");
        return runner.RunScript(in, errors);
    }

    std::ostringstream out, errors;
    ScriptRunner runner{out};
};

TEST_F(MenuScriptTest, ScreensAndPopupsArePlayable) {
    // Text without quotes may hold spaces, and a number at its end is the time limit: `until Fight
    // Club 1` waits up to 1 s for "Fight Club". The switch of screens takes time, hence `until`
    // before Music is pressed, and that one press turns [x] into [ ].
    EXPECT_EQ(Play("until Fight Club 1\n"
                   "press News\n"
                   "expect Servers are resting\n"
                   "expect Options\n"
                   "press Understood\n"
                   "wait 1.5\n"
                   "press Options\n"
                   "until [x] Music\n"
                   "press Music\n"
                   "expect [ ] Music\n"
                   "press Back\n"
                   "until Fight Club 2\n"),
              0)
        << errors.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("screen: TitleScreen\n"), std::string::npos);
    // The screen's lines come before those of the box in front of it. Options and News are printed
    // without numbers while the box is open, so Understood is [1].
    EXPECT_NE(text.find("popups: MessageBoxPopup\n  Fight Club\n  Options\n  News\n  Notice\n  "
                        "Servers are resting\n  [1] Understood"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("screen: OptionsScreen\n"), std::string::npos);
}

TEST_F(MenuScriptTest, HiddenScreensAndClosingPopupsAreNotShown) {
    ASSERT_EQ(Play("until Options\npress News\npress Understood\n"), 0) << errors.str();
    // The box is closing: gone from the view although it lives for another second.
    EXPECT_TRUE(PopupManager::Instance()->HasPopup<MessageBoxPopup>());
    // The view and the manager differ here on purpose: the manager holds the box until it is gone,
    // the view drops it once it starts to close.
    EXPECT_TRUE(runner.View().popups.empty());
    EXPECT_FALSE(runner.View().Shows("Servers"));

    // Works without a wait, as a closing box no longer keeps the screen from being pressed.
    ASSERT_EQ(Play("press Options\n"), 0);
    // Mid-switch: the title screen animates out, the options screen is not in yet.
    EXPECT_FALSE(runner.View().Shows("Fight Club"));
    EXPECT_TRUE(runner.View().screen.empty());
    // Between two screens there is no Options button to press. The code 1 says that a well-formed
    // step failed.
    EXPECT_EQ(Play("press Options\n"), 1);
    EXPECT_NE(errors.str().find("no pressable control \"Options\""), std::string::npos);
}

TEST_F(MenuScriptTest, AnOpenPopupKeepsTheScreenBelowFromBeingPressed) {
    ASSERT_EQ(Play("until Options\npress News\n"), 0) << errors.str();
    EXPECT_TRUE(runner.View().Shows("Fight Club"));  // seen behind the backdrop
    // The button is still seen, but a press of it fails with the same message as for a control
    // that is not there.
    EXPECT_EQ(Play("press Options\n"), 1);
    EXPECT_NE(errors.str().find("no pressable control \"Options\""), std::string::npos);
    // Closing the box frees the button at once: the two presses follow each other with no wait.
    EXPECT_EQ(Play("press Understood\npress Options\n"), 0) << errors.str();
}

}  // namespace
