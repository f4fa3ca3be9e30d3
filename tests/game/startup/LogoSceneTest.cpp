#include <gtest/gtest.h>

#include "game/startup/LogoSceneManager.h"
#include "scenes/MenuScenes.h"
#include "support/GameFixture.h"

namespace {

class LogoSceneTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::SceneManager::RegisterScene("Logo", &BuildLogoScene, 1);
        Engine::SceneManager::RegisterScene(
            "MainMenu", [] {}, 2);
        Engine::SceneManager::LoadScene("Logo");
        runtime->Tick(kFrame);  // the scene is built at the end of this frame
    }
    static constexpr float kFrame = 0.25f;
};

TEST_F(LogoSceneTest, GoesToTheMainMenuAtTheFirstFrameWithSixSecondsBehindIt) {
    auto* manager = Engine::FindObjectOfType<LogoSceneManager>();
    ASSERT_NE(manager, nullptr);
    // The checked moments are inside the fades.
    EXPECT_GT(manager->warningFadingCurve.Evaluate(15 * kFrame), 0.0f);
    EXPECT_GT(manager->fadingCurve.Evaluate(23 * kFrame), 0.0f);
    // One frame for the routine to begin, then 24 frames of 0.25 s make 6.0 s.
    for (int frame = 1; frame <= 25; ++frame) {
        ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "Logo") << "frame " << frame;
        runtime->Tick(kFrame);
        if (frame == 15 || frame == 23) {
            const float t = static_cast<float>(frame) * kFrame;
            EXPECT_FLOAT_EQ(manager->warningText->color.a, manager->warningFadingCurve.Evaluate(t));
            EXPECT_FLOAT_EQ(manager->fadingImage->color.a, manager->fadingCurve.Evaluate(t));
        }
    }

    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(LogoSceneTest, TakesTheLogoAwayAfterThreeAndAHalfSeconds) {
    auto* manager = Engine::FindObjectOfType<LogoSceneManager>();
    ASSERT_NE(manager, nullptr);
    Engine::Ref<Engine::GameObject> logo = manager->logo;
    ASSERT_TRUE(logo);
    runtime->Tick(kFrame);  // starts the manager: the logo's destruction is due in 3.5 s
    for (int i = 0; i < 13; ++i)
        runtime->Tick(kFrame);  // 3.25 s
    EXPECT_TRUE(logo);
    runtime->Tick(kFrame);  // 3.5 s
    EXPECT_FALSE(logo);
}

}  // namespace
