/*
 * Checks what the accept and cancel actions of YesNoPopup do to the fight's pause, the active
 * scene, the main menu's first screen and the number of interstitials asked for. Each test enters
 * a scene, pauses through Package, opens the popup and calls the button's action directly. The
 * pause is checked straight after the action, but the active scene only after one more frame,
 * because a scene load takes effect then.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/YesNoPopup.h"
#include "platform/fight/Package.h"
#include "platform/services/AdMediation.h"
#include "support/GameFixture.h"

namespace {

using Fight::Package;
using PlatformServices::AdMediation;

class YesNoPopupTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Package::Reset();
        Engine::SceneManager::RegisterScene("MainMenu", [] {});
        Engine::SceneManager::RegisterScene(YesNoPopup::kFightScene, [] {});
        Engine::SceneManager::RegisterScene("Story", [] {});
        gm = GameManager::Instance();
        // Starts on a value other than Main, so a write of Main by the accept action shows, and so
        // does cancel leaving the value alone.
        gm->mainMenuInitialScreen = GameScreen::FightScreen;
        AdMediation::SetInterstitialLoaded(true);
    }
    void TearDown() override {
        Package::Reset();
        GameFixture::TearDown();
    }
    void Enter(const char* scene) {
        Engine::SceneManager::LoadScene(scene);
        Frames(1);
    }
    YesNoPopup* Open() { return PopupManager::Instance()->ShowPopup<YesNoPopup>(); }
    GameManager* gm = nullptr;
};

TEST_F(YesNoPopupTest, LeavingAPausedFightResumesItAndOpensTheMainScreen) {
    Enter(YesNoPopup::kFightScene);
    Package::PauseGame(true);
    YesNoPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The counter may already be above zero, so the test compares with its value before the click.
    const int shown = AdMediation::Asked().interstitialShows;
    popup->AcceptButtonAction();
    EXPECT_FALSE(Package::IsPaused());
    EXPECT_EQ(AdMediation::Asked().interstitialShows, shown + 1);
    EXPECT_EQ(gm->mainMenuInitialScreen, GameScreen::Main);
    Frames(1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(YesNoPopupTest, OutsideTheFightThePauseIsLeftAloneAndBuyersSeeNoAdvert) {
    Enter("Story");
    gm->savedData().realPurchaseMade = true;
    Package::PauseGame(true);
    // SetUp marked an interstitial as loaded, so an unchanged count cannot be put down to there
    // being no advert to show.
    const int shown = AdMediation::Asked().interstitialShows;
    Open()->AcceptButtonAction();
    EXPECT_TRUE(Package::IsPaused());
    EXPECT_EQ(AdMediation::Asked().interstitialShows, shown);
    Frames(1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(YesNoPopupTest, CancelStaysAndGoesOnWithTheFight) {
    Enter(YesNoPopup::kFightScene);
    Package::PauseGame(true);
    YesNoPopup* popup = Open();
    popup->CancelButtonAction();
    EXPECT_FALSE(Package::IsPaused());
    EXPECT_TRUE(popup->IsClosing());
    Frames(1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), YesNoPopup::kFightScene);
    EXPECT_EQ(gm->mainMenuInitialScreen, GameScreen::FightScreen);
}

}  // namespace
