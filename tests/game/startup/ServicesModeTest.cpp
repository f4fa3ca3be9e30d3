/*
 * Answers a yes-or-no services panel both ways and checks where the player goes next. The way on
 * depends on the preloader's playedPreviousVersion flag and not on the answer: without it the next
 * panel opens, with it the Logo scene loads. The panel works through Preloader::me, so the
 * preloader scene has to be running before the panel is made.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/startup/Preloader.h"
#include "game/startup/ServicesMode.h"
#include "scenes/UiBuild.h"
#include "support/GameFixture.h"

using namespace Engine;

namespace {

class ServicesModeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    // Kept apart from SetUp so that it can run again after RestartGame, when it also renews the
    // mode and next pointers.
    void Boot() {
        SceneManager::RegisterScene(
            "Preloader", [] { GameObject::Create("Preloader")->AddComponent<Preloader>(); }, 0);
        SceneManager::RegisterScene(
            "Logo", [] {}, 1);
        SceneManager::LoadScene("Preloader");
        Frames(1);
        // A failed assertion here leaves only Boot, not the calling test.
        ASSERT_TRUE(Preloader::me);
        GameObject* panel = UiBuild::Panel("ServicesPanel", nullptr);
        next = UiBuild::Panel("NextPanel", nullptr);
        next->SetActive(false);
        mode = panel->AddComponent<ServicesMode>();
        mode->nextPanel = next;
    }
    void Answer(bool yes) {
        if (yes)
            mode->YesClick();
        else
            mode->NoClick();
    }

    ServicesMode* mode = nullptr;
    GameObject* next = nullptr;
};

TEST_F(ServicesModeTest, EitherAnswerMovesOnToTheNextPanel) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        mode->gameObject().SetActive(true);
        next->SetActive(false);
        // Cleared in each pass, or the second answer would pass on the value left by the first.
        Preloader::me->serviceSelection = false;
        LogCapture log;
        Answer(yes);
        EXPECT_TRUE(Preloader::me->serviceSelection);
        EXPECT_TRUE(log.Contains("NO False"));
        EXPECT_FALSE(mode->gameObject().activeSelf());
        EXPECT_TRUE(next->activeSelf());
        EXPECT_FALSE(StoredSettings::HasKey(Preloader::authModeKey));
        // Time for a scene change to show itself, were one under way; the other test sees Logo
        // after only 0.2 s.
        runtime->RunFor(0.5);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Preloader");
    }
}

TEST_F(ServicesModeTest, APreviousVersionPlayerGoesOnWithoutTheNextPanel) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // The previous pass ended in Logo, so each answer gets a fresh run.
        RestartGame();
        Boot();
        Preloader::me->playedPreviousVersion = true;
        LogCapture log;
        Answer(yes);
        EXPECT_TRUE(log.Contains("NO True"));
        EXPECT_TRUE(mode->gameObject().activeSelf());
        EXPECT_FALSE(next->activeSelf());
        runtime->RunFor(0.2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Logo");
    }
}

}  // namespace
