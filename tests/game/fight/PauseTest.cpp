/*
 * Checks how pausing a fight, and leaving it from the pause popup, act on the fighting package,
 * the engine clock, the saved data and the active scene. The fixture enters the fight scene,
 * starts a Versus fight between two computer sides and keeps its GUI. The tests ask for the pause
 * through that GUI, work the popup that the popup manager then holds, and read the outcome from
 * those shared objects.
 */
#include <gtest/gtest.h>

#include "game/content/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/fight/CustomBattleGUI.h"
#include "game/fight/CustomPauseScreen.h"
#include "game/fight/FightScreen.h"
#include "game/fight/PauseGamePopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/YesNoPopup.h"
#include "platform/fight/PackageDriver.h"
#include "platform/services/AdMediation.h"
#include "services/achievements/StandaloneAchievements.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/StandaloneLogin.h"
#include "services/storage/StandaloneStorage.h"
#include "tests/game/fight/PackageFight.h"

namespace {

using Fight::Package;

class PauseTest : public PackageFightFixture {
protected:
    // Both scenes have empty builders, so loading one changes the active scene name and builds
    // nothing. The base setup comes first because it resets the package that StartGame uses, and
    // the frame after LoadScene lets the load go through before the driver and the fight are made.
    void SetUp() override {
        PackageFightFixture::SetUp();
        Engine::SceneManager::RegisterScene("MainMenu", [] {});
        Engine::SceneManager::RegisterScene(YesNoPopup::kFightScene, [] {});
        Engine::SceneManager::LoadScene(YesNoPopup::kFightScene);
        Frames(1);
        Fight::PackageDriver::Ensure();
        gm = GameManager::Instance();
        gm->gameMode = PlayMode::Versus;
        gui = dynamic_cast<CustomBattleGUI*>(Start());
        // A screen of another type makes the cast null. The fatal check then ends SetUp and
        // GoogleTest skips the test body, so the tests can use gui unchecked.
        ASSERT_NE(gui, nullptr);
        runtime->RunFor(0.5);
    }
    static Fight::Screen* Start() {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that has to return one.
        EXPECT_TRUE(Package::StartGame());
        return Package::CurrentScreen();
    }
    PauseGamePopup* Popup() { return PopupManager::Instance()->GetPopup<PauseGamePopup>(); }
    // Counts on the canvas itself, because GetPopup hands back a single pointer and could not show
    // a duplicate.
    int OpenPopups() {
        return static_cast<int>(PopupManager::Instance()
                                    ->childCanvas->GetComponentsInChildren<PauseGamePopup>()
                                    .size());
    }
    // Hides the base fixture's Steps(int): this one reads the battle's step count and advances
    // nothing. It needs a current battle.
    std::int64_t Steps() { return Package::CurrentBattle()->StepCount(); }
    GameManager* gm = nullptr;
    CustomBattleGUI* gui = nullptr;
};

TEST_F(PauseTest, PauseStopsTheClockUntilThePanelCloses) {
    gui->ShowPauseScreen();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Package::IsPaused());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    const auto steps = Steps();
    // A whole second must add no step here, while 0.2 s is enough to add some once the panel has
    // closed.
    runtime->RunFor(1.0);
    EXPECT_EQ(Steps(), steps);

    // A second press opens no second popup.
    gui->ShowPauseScreen();
    Package::ShowPauseScreen();
    EXPECT_EQ(OpenPopups(), 1);

    Popup()->ClosePanel();
    EXPECT_FALSE(Package::IsPaused());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    runtime->RunFor(0.2);
    EXPECT_GT(Steps(), steps);
}

TEST_F(PauseTest, NoPauseOnlineOrWhileTheClockStandsStill) {
    gm->gameMode = PlayMode::Online;
    gui->ShowPauseScreen();
    EXPECT_FALSE(Package::IsPaused());
    // Back in Versus, so the second refusal can come only from the stopped clock.
    gm->gameMode = PlayMode::Versus;
    Engine::Time::SetTimeScale(0);
    gui->ShowPauseScreen();
    EXPECT_EQ(PopupManager::Instance()->GetPopup<PauseGamePopup>(), nullptr);
    Engine::Time::SetTimeScale(1);
}

TEST_F(PauseTest, MusicOffIsSavedAtOnceAndMutesTheGameAndThePackage) {
    MakeGuestIdentity(false);
    // Both switches start on, so the first press of each toggle turns it off.
    gm->savedData().musicOn = true;
    gm->savedData().soundOn = true;

    gui->ShowPauseScreen();
    PauseGamePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Still paused: the saves go through on real time.
    Engine::Runtime::Current().RunFor(0.1);
    EXPECT_TRUE(popup->musicToggle->isOn());
    ASSERT_TRUE(popup->musicToggle->Press());
    EXPECT_FALSE(gm->savedData().musicOn);
    EXPECT_TRUE(AudioManager::Instance()->MusicMuted());
    EXPECT_EQ(Package::MusicVolume(), 0.0f);
    runtime->RunFor(0.2);
    // Reads the file itself, since savedData() alone would not show that anything was written.
    auto bytes = Engine::Files::ReadAllBytes(Engine::Files::Combine(dataDir, "guest.dat"));
    ASSERT_TRUE(bytes);
    EXPECT_NE(std::string(bytes->begin(), bytes->end()).find("<musicOn>false</musicOn>"),
              std::string::npos);

    ASSERT_TRUE(popup->soundToggle->Press());
    EXPECT_FALSE(gm->savedData().soundOn);
    EXPECT_TRUE(AudioManager::Instance()->EffectSoundMuted());
    EXPECT_EQ(Package::SoundFXVolume(), 0.0f);
    ASSERT_TRUE(popup->musicToggle->Press());
    EXPECT_TRUE(gm->savedData().musicOn);
    EXPECT_FALSE(AudioManager::Instance()->MusicMuted());
    EXPECT_EQ(Package::MusicVolume(), 1.0f);
}

TEST_F(PauseTest, LeavingAVersusFightOpensTheMainScreenAndRecordsNothing) {
    PlatformServices::AdMediation::SetInterstitialLoaded(true);
    const int adverts = PlatformServices::AdMediation::Asked().interstitialShows;
    // Known values to compare with: leaving must change the initial screen to Main, but both flags
    // must come out as they went in.
    FightScreen::isStart = true;
    FightScreen::playerWon = false;
    gm->mainMenuInitialScreen = GameScreen::FightScreen;
    gui->ShowPauseScreen();
    Popup()->ReturnToMainMenu();
    EXPECT_EQ(PlatformServices::AdMediation::Asked().interstitialShows, adverts + 1);
    EXPECT_FALSE(Package::IsPaused());
    EXPECT_EQ(gm->mainMenuInitialScreen, GameScreen::Main);
    Frames(2);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(FightScreen::isStart);
    EXPECT_FALSE(FightScreen::playerWon);
}

TEST_F(PauseTest, InStoryModeLeavingAsksFirstAndTheFightStaysPaused) {
    gm->gameMode = PlayMode::Story;
    gui->ShowPauseScreen();
    PauseGamePopup* popup = Popup();
    popup->ReturnToMainMenu();
    EXPECT_TRUE(popup->IsClosing());
    auto* question = PopupManager::Instance()->GetPopup<YesNoPopup>();
    ASSERT_NE(question, nullptr);
    // The pause popup is already closing, yet the pause must outlast it. Half a second later the
    // fight is still held, and cancelling the question is what releases it.
    EXPECT_TRUE(Package::IsPaused());
    Engine::Runtime::Current().RunFor(0.5);
    EXPECT_TRUE(Package::IsPaused());
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), YesNoPopup::kFightScene);
    question->CancelButtonAction();
    EXPECT_FALSE(Package::IsPaused());
}

}  // namespace
