/*
 * Exercises small menu widgets one at a time on bare objects built in each test: a row that
 * enables its first children, a splash screen whose tap may ask for a banner, a store link and a
 * panel that loads test scenes. The effects are read from what the platform and engine record,
 * such as banners asked for and addresses opened.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/menus/MoreGames.h"
#include "game/menus/ScenePanel.h"
#include "game/menus/SplashScreen.h"
#include "game/widgets/ChildEnabler.h"
#include "platform/services/AdMediation.h"
#include "support/GameFixture.h"

using PlatformServices::AdMediation;

namespace {

class MenuWidgetsTest : public GameFixture {};

TEST_F(MenuWidgetsTest, ChildEnablerShowsTheFirstChildrenOnly) {
    auto* row = Engine::GameObject::Create("Stars");
    for (int i = 0; i < 5; ++i)
        Engine::GameObject::Create("Star", &row->transform());
    auto* enabler = row->AddComponent<ChildEnabler>();
    // Requests are clamped to the row of five: -3 enables none and 9 enables all five. The count
    // falls to zero and rises again, so children are switched both off and on.
    const struct { int asked, shown; } cases[] = {{2, 2}, {0, 0}, {-3, 0}, {9, 5}, {5, 5}};
    for (const auto& c : cases) {
        enabler->SetEnabledChildCount(c.asked);
        EXPECT_EQ(enabler->CurrentEnabledChildCount(), c.shown) << c.asked;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(row->transform().GetChild(i)->gameObject().activeSelf(), i < c.shown);
    }
    row->SetActive(false);  // the parent's state does not count
    EXPECT_EQ(enabler->CurrentEnabledChildCount(), 5);
}

TEST_F(MenuWidgetsTest, TheSplashTapShowsTheBannerOnlyToPlayersWhoHaveNotPaid) {
    auto* splash = Engine::GameObject::Create("Splash")->AddComponent<SplashScreen>();
    int taps = 0;
    splash->OnPointerUp.Add([&] { ++taps; });
    GameManager::Instance()->savedData().realPurchaseMade = true;
    splash->PointerUpAction();
    Frames(2);
    EXPECT_EQ(AdMediation::Asked().bannerShows, 0);
    EXPECT_EQ(taps, 1);

    // The same splash serves both halves, since the flag is looked at when the tap comes. The
    // counters run on, so one banner and two taps below mean this tap added one of each.
    GameManager::Instance()->savedData().realPurchaseMade = false;
    splash->PointerUpAction();
    Frames(2);
    EXPECT_EQ(AdMediation::Asked().bannerShows, 1);
    EXPECT_EQ(taps, 2);
}

TEST_F(MenuWidgetsTest, StoreLinkAndTestScenes) {
    auto* more = Engine::GameObject::Create("More")->AddComponent<MoreGames>();
    more->androidGameURI = "market://details?id=net.fightgame.other";
    more->GoStore();
    ASSERT_EQ(Engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(Engine::Application::OpenedUrls().back(), more->androidGameURI);

    Engine::SceneManager::RegisterScene(ScenePanel::kAdsTestScene, [] {});
    Engine::SceneManager::RegisterScene(ScenePanel::kIdentityTestScene, [] {});
    auto* panel = Engine::GameObject::Create("Panel")->AddComponent<ScenePanel>();
    panel->LoadAdsManagerTest();
    Frames(1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), ScenePanel::kAdsTestScene);
    // The scene load takes ordinary objects with it, so the second load needs a new panel.
    panel = Engine::GameObject::Create("Panel")->AddComponent<ScenePanel>();
    panel->LoadTesmaroIdentityTest();
    Frames(1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), ScenePanel::kIdentityTestScene);
}

}  // namespace
