/*
 * Checks that the menu and startup scenes carry their effect components and that these run there
 * with the scenes' own settings. Each test enters a scene, finds an object by name, asserts that
 * the component is present, and lets time pass before it reads the result. Centres, amplitudes and
 * starting offsets are mostly read from the live components, since the scene has already run some
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/Delays.h"
#include "game/effects/OutlineGrow.h"
#include "game/effects/Spinners.h"
#include "game/effects/TextureScrolls.h"
#include "game/effects/Wobbles.h"
#include "game/startup/Preloader.h"
#include "platform/ui/UI.h"
#include "tests/game/menus/MenuTestSupport.h"

using namespace Engine;

namespace {

class MenuEffectsTest : public MenuFixture {
protected:
    // Searches the running scene, so a scene must have been loaded first; the tests check the
    // result for null before using it.
    static GameObject* Named(const char* name) { return Runtime::Current().Find(name); }
};

TEST_F(MenuEffectsTest, TheSplashTitleDrifts) {
    EnterMainMenu(GameScreen::Splash);
    GameObject* title = Named("Title");
    ASSERT_NE(title, nullptr);
    auto* drift = title->GetComponent<AutoPerlinPosition_Rect>();
    ASSERT_NE(drift, nullptr);
    // Taken from the component, because the title may already have moved by the time the scene is
    // entered.
    const Vector3 centre = drift->centerPosition;
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const Vector3 p = title->GetComponent<RectTransform>()->anchoredPosition3D();
        ASSERT_LE(std::fabs(p.x - centre.x), drift->amplitude.x);
        ASSERT_LE(std::fabs(p.y - centre.y), drift->amplitude.y);
        // Keeps a title that stands still from passing on the bounds alone.
        moved = moved || p.x != centre.x;
    }
    EXPECT_TRUE(moved);
}

TEST_F(MenuEffectsTest, TheLogosWarningBreathesWithItsOutline) {
    SceneManager::LoadScene("Logo");
    Frames(1);
    GameObject* warning = Named("Warning");
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(warning->GetComponent<OutlineGrow>(), nullptr);
    auto* label = warning->GetComponent<RichText>();
    runtime->RunFor(1.0);  // fifty fixed steps: past the target, swinging about it
    // The width never settles, so the check is a band of 0.02 either side of 0.2 and not an exact
    // value.
    EXPECT_GT(label->outlineWidth, 0.18f);
    EXPECT_LT(label->outlineWidth, 0.22f);
}

TEST_F(MenuEffectsTest, TheBackdropSlidesAndTheDailyRewardBobs) {
    EnterMainMenu();
    GameObject* background = Named("Background");
    ASSERT_NE(background, nullptr);
    auto* uv = background->GetComponent<AutoMaterialUV>();
    ASSERT_NE(uv, nullptr);
    // The component must slide the very material the image draws with, or the movement would not
    // be seen.
    EXPECT_EQ(uv->material, background->GetComponent<Image>()->material);
    ASSERT_TRUE(uv->material->HasValidShader());
    EXPECT_NE(background->GetComponent<AnimationDelay>(), nullptr);
    // The backdrop has been sliding since the menu opened, so the test measures the change over
    // one second, 0.01, and not the offset itself.
    const float before = uv->material->mainTextureOffset().x;
    runtime->RunFor(1.0);
    EXPECT_NEAR(uv->material->mainTextureOffset().x - before, 0.01f, 1e-3f);
    EXPECT_EQ(uv->material->mainTextureOffset().y, 0.0f);
    // The second that has passed is longer than the animation's delay, so the animator must be
    // running again.
    EXPECT_TRUE(background->GetComponent<Animator>()->enabled());

    GameObject* reward = Named("DailyRewardButton");
    ASSERT_NE(reward, nullptr);
    auto* bob = reward->GetComponent<AutoSinePosition_Rect>();
    ASSERT_NE(bob, nullptr);
    const float y = reward->GetComponent<RectTransform>()->anchoredPosition.y;
    // An amplitude of 6 and a frequency of 3 with no offset. No frame runs between reading y and
    // reading the time, so both belong to the same update.
    EXPECT_NEAR(y, bob->centerPosition.y + 6 * std::sin(3 * Time::timeSinceLevelLoad()), 1e-3f);
    // The buttons are still pressed as before.
    EXPECT_TRUE(reward->GetComponent<Button>()->IsPressable());
}

class PreloaderEffectsTest : public GameFixture {};

TEST_F(PreloaderEffectsTest, TheLoadingSpinnerTurnsWhileTheLoadingPanelShows) {
    // Scenes are registered before one is loaded by its index.
    RegisterGameScenes();
    SceneManager::LoadScene(0);
    Frames(2);
    ASSERT_TRUE(Preloader::me);
    GameObject* panel = Preloader::me->loadingPanel.Get();
    ASSERT_NE(panel, nullptr);
    Transform* spinner = panel->transform().Find("LoadingSpinner");
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(spinner->gameObject().GetComponent<RotateLoading>(), nullptr);
    // The panel is made active so that the spinner under it gets its update in the next tick.
    panel->SetActive(true);
    const Quaternion before = spinner->localRotation;
    runtime->Tick(0.1f);  // 50 degrees about z
    // Removing the earlier rotation leaves just this frame's turn. The z part of a turn about z is
    // the sine of half its angle, so 50 degrees gives sin 25, about 0.4226; the absolute value
    // allows for either sign of the quaternion.
    const Quaternion turn = before.Inverse() * spinner->localRotation;
    EXPECT_NEAR(std::fabs(turn.z), std::sin(25.0f * 3.14159265f / 180.0f), 1e-4f);
}

}  // namespace
