/*
 * Enters the main menu scene with chosen saved data, then presses buttons or calls screen actions
 * and checks which screen, popup, setting, save or sound results. The game manager, popup manager
 * and identity manager are reached as shared instances, so one test can enter the menu several
 * times and see what carries over. Saved data is mostly set before the entry, because the menu
 * reads it while it starts. Screen changes, popups and saves take time, which is why a RunFor call
 * usually stands between an action and its check.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/content/AudioManager.h"
#include "game/fight/FightManager.h"
#include "game/menus/MainMenuSceneManager.h"
#include "game/menus/MainScreen.h"
#include "game/menus/SettingsPopup.h"
#include "game/menus/SplashScreen.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/online/SelectClientHostPopUp.h"
#include "game/rewards/DailyRewardPopup.h"
#include "game/rewards/RealtimeResourceManager.h"
#include "game/story/StartStoryPopUp.h"
#include "game/widgets/UpperBarDecoration.h"
#include "platform/fight/Package.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Audio.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace {

class MainMenuTest : public MenuFixture {
protected:
    // Hands out the game manager's own data by reference, so a field set here is what the menu
    // reads, and a change made by a button can be read back the same way.
    SavedData& Data() { return GameManager::Instance()->savedData(); }
};

TEST_F(MainMenuTest, OpensOnTheScreenTheGameManagerNames) {
    const struct {
        GameScreen start;
        const char* screen;
    } cases[] = {
        {GameScreen::Splash, "SplashScreen"},
        {GameScreen::Main, "MainScreen"},
        {GameScreen::CharacterSelection, "CharacterPickScreen"},
        {GameScreen::TeamSelection, "SplashScreen"},  // the scene's own first screen
        {GameScreen::FightScreen, "FightScreen"},
        {GameScreen::StoryChapterSelection, "StoryChapterSelectionScreen"},
        {GameScreen::StoryProgress, "StoryChapterProgressScreen"},
    };
    // The menu is entered again and again in one run, so a row also shows that nothing is kept
    // from the row before: TeamSelection follows CharacterSelection and still opens the splash
    // screen.
    for (const auto& c : cases) {
        EnterMainMenu(c.start);
        EXPECT_EQ(Shown(), c.screen) << static_cast<int>(c.start);
    }
}

TEST_F(MainMenuTest, EveryEntrySavesOnceBeforeAScreenIsShown) {
    Data().showInfo = true;  // the first-run welcome saves on its own
    Engine::LogCapture log;
    int saves = 0;
    // Added before the scene loads, so that a save asked for during the entry is counted. The
    // handler stays attached for the second entry, which brings the count to two.
    TesmaroSystem::IdentityManager::Instance()->OnGameSaveSuccess.Add([&] { ++saves; });
    // Loads the scene by hand instead of calling EnterMainMenu, to look at the moment after the
    // first frame, when no screen is up yet.
    GameManager::Instance()->mainMenuInitialScreen = GameScreen::Main;
    Engine::SceneManager::LoadScene("MainMenu");
    Frames(1);  // built and awake: the save is asked, no screen is up yet
    EXPECT_EQ(Shown(), "");
    // The save finishes some time after it was asked for; half a second is enough for it, and a
    // second save in that time would show in the count.
    runtime->RunFor(0.5);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(log.Count("TesmaroIdentity: Game saved successfully!"), 1);
    EnterMainMenu(GameScreen::Splash);
    runtime->RunFor(0.5);
    EXPECT_EQ(saves, 2);
}

// A save that fails is an error the player is told about, once in a run, not a passing remark.
TEST_F(MainMenuTest, AFailedSaveIsAnErrorShownOnceARun) {
    Data().showInfo = true;
    // The guest file cannot be written where a folder stands.
    std::filesystem::create_directories(std::filesystem::path(dataDir) / kGuestFile / "x");
    Engine::LogCapture log;
    int failures = 0;
    // Counts failures apart from the log and the message box, because those three go different
    // ways on the second entry.
    TesmaroSystem::IdentityManager::Instance()->OnGameSaveFail.Add(
        [&](const std::string&) { ++failures; });
    EnterMainMenu(GameScreen::Main);
    runtime->RunFor(0.5);
    ASSERT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "TesmaroIdentity: Game was not saved."));
    auto* box = PopupManager::Instance()->GetPopup<MessageBoxPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TitleText(), "Your progress was not saved");
    // The box is closed and given a second to go away, so that a box found after the next entry
    // could only be a new one.
    ASSERT_TRUE(box->acceptButton->Press());
    runtime->RunFor(1.0);
    ASSERT_FALSE(PopupManager::Instance()->HasPopup<MessageBoxPopup>());

    // The folder is still in the way, so this save fails too. It is counted and logged again,
    // giving two of each, but the player is not told a second time.
    EnterMainMenu(GameScreen::Main);
    runtime->RunFor(0.5);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(log.Count("TesmaroIdentity: Game was not saved."), 2);
    EXPECT_FALSE(PopupManager::Instance()->HasPopup<MessageBoxPopup>());
}

TEST_F(MainMenuTest, EveryEntryEndsWhatWasLeftOfALocalNetworkPairing) {
    int shutDowns = 0;
    // The hook is static and outlives the test, so the old one is kept and put back below; the
    // replacement refers to a local counter that is gone once the test returns.
    auto previous = MainMenuSceneManager::shutDownLocalNetwork;
    MainMenuSceneManager::shutDownLocalNetwork = [&] { ++shutDowns; };
    EnterMainMenu();
    EnterMainMenu(GameScreen::Splash);
    MainMenuSceneManager::shutDownLocalNetwork = previous;
    EXPECT_EQ(shutDowns, 2);
}

// musicOn controls the music alone, while soundOn controls both the ambient and the effect sounds.
// The fight package gets the same two switches as volumes of 0 or 1.
TEST_F(MainMenuTest, AppliesTheSavedSoundSwitches) {
    Data().musicOn = false;
    Data().soundOn = true;
    EnterMainMenu();
    AudioManager* audio = AudioManager::Instance();
    EXPECT_TRUE(audio->MusicMuted());
    EXPECT_FALSE(audio->AmbientSoundMuted());
    EXPECT_FALSE(audio->EffectSoundMuted());
    EXPECT_EQ(Fight::Package::MusicVolume(), 0.0f);
    EXPECT_EQ(Fight::Package::SoundFXVolume(), 1.0f);
    // Muting does not keep the menu from choosing its track: the music is current although it
    // cannot be heard.
    ASSERT_TRUE(audio->CurrentMusic());
    EXPECT_EQ(audio->CurrentMusic()->name, "menu_music");

    // Both switches are turned round for a second entry on the same audio manager, so unmuting is
    // checked as well as muting.
    Data().musicOn = true;
    Data().soundOn = false;
    EnterMainMenu();
    EXPECT_FALSE(audio->MusicMuted());
    EXPECT_TRUE(audio->AmbientSoundMuted());
    EXPECT_TRUE(audio->EffectSoundMuted());
    EXPECT_EQ(Fight::Package::MusicVolume(), 1.0f);
    EXPECT_EQ(Fight::Package::SoundFXVolume(), 0.0f);
}

// Five game levels map to three package levels: 1 and 2 give Normal, 3 and 4 give Hard, 5 gives
// VeryHard. A choice made for the story is also saved as the story's difficulty, while one made
// for a versus fight must leave the saved story alone.
TEST_F(MainMenuTest, DifficultyButtonsSetTheGameAndThePackage) {
    const struct {
        int level;
        DificultyLevel game;
        Fight::AIDifficultyLevel package;
    } cases[] = {
        {1, DificultyLevel::Beginner, Fight::AIDifficultyLevel::Normal},
        {2, DificultyLevel::Normal, Fight::AIDifficultyLevel::Normal},
        {3, DificultyLevel::Profesional, Fight::AIDifficultyLevel::Hard},
        {4, DificultyLevel::Hero, Fight::AIDifficultyLevel::Hard},
        {5, DificultyLevel::God, Fight::AIDifficultyLevel::VeryHard},
    };
    for (const auto& c : cases) {
        for (PlayMode mode : {PlayMode::Versus, PlayMode::Story}) {
            SCOPED_TRACE(testing::Message()
                         << "level " << c.level << " mode " << static_cast<int>(mode));
            EnterMainMenu();
            // Marker values that a level click would not leave by chance: 9 lies outside the
            // levels 1 to 5, so a stray write to the story difficulty would be seen.
            Data().currentChapterIdentifier = 4;
            Data().storyModeDificultyLevel = 9;
            auto* main = ScreenOf<MainScreen>();
            if (mode == PlayMode::Story) {
                Data().currentChapterIdentifier = 1;  // so the story button opens the panel
                main->StoryModeButtonAction();
            } else {
                main->ArcadeButtonAction();
            }
            ASSERT_TRUE(main->dificultyPanel->activeSelf());
            // Set once more after the arcade button, so the check below concerns the level click
            // alone.
            if (mode == PlayMode::Versus)
                Data().currentChapterIdentifier = 4;
            main->OnClickDificultLevel(c.level);
            EXPECT_FALSE(main->dificultyPanel->activeSelf());
            EXPECT_EQ(GameManager::Instance()->dificultyLevel, c.game);
            EXPECT_EQ(Fight::Package::Config()->aiOptions.difficulty, c.package);
            if (mode == PlayMode::Story) {
                EXPECT_EQ(Data().currentChapterIdentifier, 1);
                EXPECT_EQ(Data().storyModeDificultyLevel, c.level);
            } else {
                EXPECT_EQ(Data().currentChapterIdentifier, 4);  // the story stays where it was
                EXPECT_EQ(Data().storyModeDificultyLevel, 9);
            }
            // Gives the change of screen time to finish; the panel, by contrast, has closed during
            // the click itself.
            runtime->RunFor(0.6);
            EXPECT_EQ(Shown(), "CharacterPickScreen");
        }
    }
}

TEST_F(MainMenuTest, AFailedFightPreparationLetsThePlayerChooseAgain) {
    // A successful preparation loads this scene, so an empty one is registered if the test setup
    // has none. An existing scene is left as it is.
    if (!Engine::SceneManager::HasScene("FenraPreloader"))
        Engine::SceneManager::RegisterScene("FenraPreloader", [] {});
    auto* fights = GameManager::Instance()->Get<FightManager>();
    ASSERT_NE(fights, nullptr);
    // The story and survival managers relay the fight manager's results for the whole run.
    const auto persistentHandlers = fights->OnFightPreparationReady.Count();
    EnterMainMenu();
    // Puts the menu in the state of a running preparation, with input blocked. The failure must
    // unblock both the screen manager and the main screen, or the player could not choose again.
    Screens()->SetInteractable(false);
    fights->OnFightPreparationFail("One of the characters was not loaded. gone");
    EXPECT_TRUE(Screens()->Interactable());
    EXPECT_TRUE(ScreenOf<MainScreen>()->Interactable());
    Frames(1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");

    fights->OnFightPreparationReady();
    Frames(1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "FenraPreloader");
    // The menu has gone with its scene, and so have its handlers.
    fights->OnFightPreparationFail("again");
    // Back to the count taken before the menu was entered. A higher number would mean that
    // handlers of the destroyed menu are still attached.
    EXPECT_EQ(fights->OnFightPreparationReady.Count(), persistentHandlers);
}

// Level 6 is one past the last known level. The starting pair is one that no level produces, since
// Hero goes with Hard in the table above, so a write to either side would show.
TEST_F(MainMenuTest, AnUnknownDifficultyChangesNeitherDifficulty) {
    EnterMainMenu();
    GameManager::Instance()->dificultyLevel = DificultyLevel::Hero;
    Fight::Package::Config()->aiOptions.difficulty = Fight::AIDifficultyLevel::Easy;
    ScreenOf<MainScreen>()->OnClickDificultLevel(6);
    EXPECT_EQ(GameManager::Instance()->dificultyLevel, DificultyLevel::Hero);
    EXPECT_EQ(Fight::Package::Config()->aiOptions.difficulty, Fight::AIDifficultyLevel::Easy);
}

TEST_F(MainMenuTest, TheStoryButtonOffersTheDifficultiesOnlyBeforeTheSecondChapter) {
    EnterMainMenu();
    auto* main = ScreenOf<MainScreen>();
    Data().currentChapterIdentifier = 1;
    main->StoryModeButtonAction();
    EXPECT_EQ(GameManager::Instance()->gameMode, PlayMode::Story);
    EXPECT_TRUE(main->dificultyPanel->activeSelf());

    // Closed by hand, because the panel opened for chapter 1 would otherwise still be up and hide
    // whether chapter 2 opened it again.
    main->dificultyPanel->SetActive(false);
    Data().currentChapterIdentifier = 2;
    main->StoryModeButtonAction();
    EXPECT_FALSE(main->dificultyPanel->activeSelf());
    // From chapter 2 on the difficulty is already settled, so the button leads to the story popup
    // instead of the panel.
    EXPECT_TRUE(PopupManager::Instance()->HasPopup<StartStoryPopUp>());
}

// Mobile data is a connection, but not a local one, so the button answers with a message. The game
// mode is already Online by then: it is set before the network is checked.
TEST_F(MainMenuTest, TheOnlineButtonNeedsALocalNetwork) {
    EnterMainMenu();
    auto* main = ScreenOf<MainScreen>();
    Engine::Application::SetInternetReachability(
        Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    main->OnlineButtonAction();
    EXPECT_EQ(GameManager::Instance()->gameMode, PlayMode::Online);
    auto* box = PopupManager::Instance()->GetPopup<MessageBoxPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TitleText(), "No local network");
    EXPECT_EQ(box->ButtonText(), "OK");

    Engine::Application::SetInternetReachability(
        Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    main->OnlineButtonAction();
    EXPECT_NE(PopupManager::Instance()->GetPopup<SelectClientHostPopUp>(), nullptr);
    // The one box is left over from the refused press, which nobody has closed. The second press
    // must not add another.
    EXPECT_EQ(
        PopupManager::Instance()->childCanvas->GetComponentsInChildren<MessageBoxPopup>().size(),
        1u);
}

TEST_F(MainMenuTest, TheSettingsAndShopButtonsLeadThere) {
    EnterMainMenu();
    auto* main = ScreenOf<MainScreen>();
    main->SettingsButtonAction();
    EXPECT_TRUE(PopupManager::Instance()->HasPopup<SettingsPopup>());
    // Pressed while the settings popup is still open, which must not stop the change to the shop.
    main->ShopButtonAction();
    runtime->RunFor(1.0);
    EXPECT_EQ(Shown(), "ShopScreen");
}

TEST_F(MainMenuTest, TheUpperBarsIconButtonsOpenTheSettingsAndTheShop) {
    Data().showInfo = true;  // no welcome popup on the way
    EnterMainMenu();
    auto* bar = Screens()->GetDecorationOfType<UpperBarDecoration>();
    ASSERT_NE(bar, nullptr);
    // Goes through the button component found by its node name, so the link from button to action
    // is tested too, where the test before calls the screen's methods directly.
    const auto press = [&](const char* name) {
        bar->transform().Find(name)->gameObject().GetComponent<Engine::Button>()->Press();
    };
    press("UpperBarSettingsButton");
    auto* settings = PopupManager::Instance()->GetPopup<SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    press("UpperBarShopButton");
    runtime->RunFor(1.0);
    EXPECT_EQ(Shown(), "ShopScreen");
}

TEST_F(MainMenuTest, EveryButtonOfTheMainMenuScreensIsBound) {
    Data().showInfo = true;
    EnterMainMenu();
    std::vector<std::string> unbound;
    // Walks all root objects and, through the true argument, inactive children as well, so buttons
    // on screens that are not showing are covered. The names are collected first so that a failure
    // lists all unbound buttons at once.
    for (Engine::GameObject* root : Engine::Runtime::Current().AllRoots())
        for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>(true))
            if (button->onClick.Empty())
                unbound.push_back(button->gameObject().name());
    EXPECT_TRUE(unbound.empty()) << ::testing::PrintToString(unbound);
}

TEST_F(MainMenuTest, TheUpperBarShowsTheRealGemsAndTheRechargingEnergyFromTheStart) {
    Data().showInfo = true;
    Data().dragonSouls = 345;
    auto* energy = GameManager::Instance()->GetComponentInChildren<RealtimeResourceManager>();
    ASSERT_NE(energy, nullptr);
    // 4 of 10 fills the bar to 0.4, and 150 seconds left read as 2:30. Both are set before the
    // scene loads, so the bar must show them as soon as it is built.
    energy->GetResource("Energy")->SetCurrentValue(4);
    energy->GetResource("Energy")->SetSecondsToCharge(150);
    GameManager::Instance()->mainMenuInitialScreen = GameScreen::Main;
    Engine::SceneManager::LoadScene("MainMenu");
    Frames(1);  // built: no refresh has run yet
    auto* bar = Screens()->GetDecorationOfType<UpperBarDecoration>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gemDisplayText->text, "345");
    EXPECT_EQ(bar->energyBarText->text, "4/10 2:30");
    EXPECT_FLOAT_EQ(bar->energyBarFill->anchorMax.x, 0.4f);
    EXPECT_FLOAT_EQ(bar->energyBarClock->fillAmount(), 0.75f);

    // Refreshed every second as the resource recharges; full, it shows no countdown.
    runtime->RunFor(151.0);
    // 151 seconds run past the 150 that were left, so one unit has been added. Comparing just the
    // start of the text leaves out the new countdown, whose exact value depends on when the last
    // refresh came.
    EXPECT_EQ(bar->energyBarText->text.rfind("5/10 ", 0), 0u) << bar->energyBarText->text;
    energy->GetResource("Energy")->SetCurrentValue(10);
    // Slightly more than the one second between refreshes, so the bar has had a chance to show the
    // new value.
    runtime->RunFor(1.1);
    EXPECT_EQ(bar->energyBarText->text, "10/10");
    EXPECT_FLOAT_EQ(bar->energyBarClock->fillAmount(), 1.0f);
}

TEST_F(MainMenuTest, TheDailyRewardButtonOpensItsPopupAndSaves) {
    Data().showInfo = true;  // no welcome popup on the way
    EnterMainMenu();
    // Lets the save made on entry finish before counting starts, so the one save counted below
    // belongs to the button.
    runtime->RunFor(0.5);
    int saves = 0;
    TesmaroSystem::IdentityManager::Instance()->OnGameSaveSuccess.Add([&] { ++saves; });
    int beeps = 0;
    ScreenOf<MainScreen>()->OnButtonPress.Add([&] { ++beeps; });
    ScreenOf<MainScreen>()->DailyRewardButtonAction();
    EXPECT_NE(PopupManager::Instance()->GetPopup<DailyRewardPopup>(), nullptr);
    runtime->RunFor(0.5);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(beeps, 1);
}

TEST_F(MainMenuTest, TheSplashTapLeadsToTheMainScreenWithSoundAndABanner) {
    Data().soundOn = true;
    EnterMainMenu(GameScreen::Splash);
    // Cleared after the entry, so the counts below start from the tap.
    Engine::AudioPlayLog::Clear();
    ScreenOf<SplashScreen>()->PointerUpAction();
    EXPECT_EQ(Engine::AudioPlayLog::Count("ui_continue"), 1);
    // The tap asks for the banner straight away, before the main screen is up.
    EXPECT_EQ(PlatformServices::AdMediation::Asked().bannerShows, 1);
    runtime->RunFor(0.6);
    EXPECT_EQ(Shown(), "MainScreen");
    runtime->RunFor(0.6);  // a second after the tap the scene shows the banner again
    EXPECT_EQ(PlatformServices::AdMediation::Asked().bannerShows, 2);
    // The tap has its own sound and must not play the common button beep as well; that one comes
    // with the first press on the main screen.
    EXPECT_EQ(Engine::AudioPlayLog::Count("ui_beep"), 0);
    ScreenOf<MainScreen>()->ArcadeButtonAction();
    EXPECT_EQ(Engine::AudioPlayLog::Count("ui_beep"), 1);
}

// Takes the same way as the test before, with sound off and a purchase made. The 1.5 seconds reach
// past the moment, a second after the tap, when the scene would ask for the banner again.
TEST_F(MainMenuTest, APayingPlayerSeesNoBannerAndSoundOffSilencesTheMenu) {
    Data().soundOn = false;
    Data().realPurchaseMade = true;
    EnterMainMenu(GameScreen::Splash);
    Engine::AudioPlayLog::Clear();
    ScreenOf<SplashScreen>()->PointerUpAction();
    runtime->RunFor(1.5);
    EXPECT_EQ(Shown(), "MainScreen");
    EXPECT_EQ(PlatformServices::AdMediation::Asked().bannerShows, 0);
    EXPECT_EQ(Engine::AudioPlayLog::Count("ui_continue"), 0);
}

}  // namespace
