/*
 * Opens the settings, rating, internet-check and waiting popups over a signed-in guest, works
 * their toggles and buttons, and checks what reaches the game data, the stored settings, the audio
 * and the identity. A change usually passes from a popup control through its handler to the live
 * state and then to the saved game, so tests run the clock for a while before they read results.
 * In-memory data is read through Data() and the saved copy through StoredGame(), and a value found
 * in the latter shows that a save took place. The sign-in tests hang standalone login, storage and
 * achievement services under the identity in place of real ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/content/AudioManager.h"
#include "game/devtools/CheatController.h"
#include "game/menus/InternetCheckPopup.h"
#include "game/menus/RateMePopup.h"
#include "game/menus/SettingsPopup.h"
#include "game/menus/WaitingPopup.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/SwitchToAuthManager.h"
#include "platform/fight/Package.h"
#include "platform/ui/UI.h"
#include "scenes/DeveloperScenes.h"
#include "services/identity/IdentitySwitcher.h"
#include "tests/game/menus/MenuTestSupport.h"

using Engine::StoredSettings;

namespace {

class SettingsPopupsTest : public MenuFixture {
protected:
    // The base set-up has to run first, because it creates the guest identity whose save event is
    // hooked here.
    void SetUp() override {
        MenuFixture::SetUp();
        TesmaroSystem::IdentityManager::Instance()->OnGameSaveSuccess.Add([this] { ++saves; });
    }
    SavedData& Data() { return GameManager::Instance()->savedData(); }
    // The check is non-fatal because a function that returns a value cannot use the ASSERT macros.
    // A missing popup therefore comes back as null, after the failure has been recorded.
    template <typename P>
    P* Open() {
        auto* popup = PopupManager::Instance()->ShowPopup<P>();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // The name is a path below the popup's panel, so "Stars/Star4" looks up "Panel/Stars/Star4". A
    // wrong name has no check of its own here.
    static Engine::Button* ButtonOf(Engine::Component* popup, const char* name) {
        return popup->transform()
            .Find(std::string("Panel/") + name)
            ->gameObject()
            .GetComponent<Engine::Button>();
    }
    // Counts successful saves since set-up. A test that measures its own saves sets it back to 0
    // first.
    int saves = 0;
};

TEST_F(SettingsPopupsTest, OpeningShowsTheSavedValuesAndChangesNothing) {
    Data().musicOn = false;
    Data().soundOn = true;
    // Mode 1 is stored while the identity is still a guest, so a services toggle that shows on
    // must have taken its state from the stored setting.
    StoredSettings::SetInt("authmode", 1);
    auto* settings = Open<SettingsPopup>();
    EXPECT_FALSE(settings->musicToggle->isOn());
    EXPECT_TRUE(settings->soundToggle->isOn());
    EXPECT_TRUE(settings->servicesToogle->isOn());
    EXPECT_TRUE(settings->toogleSet);
    EXPECT_FALSE(Data().musicOn);
    EXPECT_TRUE(Data().soundOn);
    // The services toggle set up on is not a switch: the guest stays a guest.
    EXPECT_TRUE(TesmaroSystem::IdentityManager::Instance()->IsGuest());
    EXPECT_EQ(StoredSettings::GetInt("authmode"), 1);
    EXPECT_EQ(settings->languageIcon->sprite, settings->enIcon);
}

// Each switch has to arrive in three places: the audio manager's mute state, the fight package's
// volume and the saved game.
TEST_F(SettingsPopupsTest, SoundSwitchesReachTheAudioAndThePackageAndAreSaved) {
    Data().musicOn = true;
    Data().soundOn = true;
    auto* settings = Open<SettingsPopup>();
    runtime->RunFor(0.2);
    settings->musicToggle->SetIsOn(false);
    settings->soundToggle->SetIsOn(false);
    runtime->RunFor(0.2);
    EXPECT_TRUE(AudioManager::Instance()->MusicMuted());
    EXPECT_TRUE(AudioManager::Instance()->EffectSoundMuted());
    EXPECT_EQ(Fight::Package::MusicVolume(), 0.0f);
    EXPECT_EQ(Fight::Package::SoundFXVolume(), 0.0f);
    // Read back from the store, not from Data(), so a switch that changed only the memory would
    // fail here.
    const SavedData stored = StoredGame();
    EXPECT_FALSE(stored.musicOn);
    EXPECT_FALSE(stored.soundOn);
    settings->musicToggle->SetIsOn(true);
    // No time is run after the toggle, so unmuting must take effect within the SetIsOn call
    // itself.
    EXPECT_FALSE(AudioManager::Instance()->MusicMuted());
    EXPECT_EQ(Fight::Package::MusicVolume(), 1.0f);
}

TEST_F(SettingsPopupsTest, SwitchingTheLanguageTwiceReturnsAndSavesTwice) {
    Data().language = "en";
    auto* settings = Open<SettingsPopup>();
    runtime->RunFor(0.2);
    // Cleared after the popup has opened, so that only the saves made by the two switches are
    // counted: en to es is one, es back to en is the second.
    saves = 0;
    settings->SwitchLanguage();
    runtime->RunFor(2.0);
    EXPECT_EQ(Data().language, "es");
    EXPECT_EQ(Localization::CurrentLanguage(), "es");
    EXPECT_EQ(settings->languageIcon->sprite, settings->esIcon);
    settings->SwitchLanguage();
    runtime->RunFor(2.0);
    EXPECT_EQ(Data().language, "en");
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_EQ(settings->languageIcon->sprite, settings->enIcon);
    EXPECT_EQ(saves, 2);
}

TEST_F(SettingsPopupsTest, TurningSignedInSavingOffMovesSavingToTheGuestStore) {
    auto* identity = TesmaroSystem::IdentityManager::Instance();
    // Parented to the identity, which outlives scene loads, so the services last as long as it
    // does.
    auto* signedIn = Engine::GameObject::Create("SignedIn", &identity->transform());
    // Without a delay the sign-in can finish within the 0.1 seconds run below.
    signedIn->AddComponent<TesmaroSystem::StandaloneLogin>()->artificialDelay = 0;
    signedIn->AddComponent<TesmaroSystem::StandaloneStorage>();
    signedIn->AddComponent<TesmaroSystem::StandaloneAchievements>();
    identity->androidServices = signedIn;
    identity->fileName = "signedin.dat";
    identity->InitializeAsAuthenticated();
    identity->LogIn();
    runtime->RunFor(0.1);
    StoredSettings::SetInt("authmode", 1);
    // A marker that exists only in memory so far. Finding 321 in the guest's store at the end
    // shows that the current game was written there after the switch.
    Data().dragonSouls = 321;

    auto* settings = Open<SettingsPopup>();
    // The toggle must start on, or setting it to off would be no change and would switch nothing.
    ASSERT_TRUE(settings->servicesToogle->isOn());
    settings->servicesToogle->SetIsOn(false);
    runtime->RunFor(2.0);
    EXPECT_TRUE(identity->IsGuest());
    EXPECT_EQ(StoredSettings::GetInt("authmode"), 0);
    EXPECT_EQ(StoredGame().dragonSouls, 321);
}

// Saving before the sign-in has answered would go to a service that is not signed in yet, so the
// failed saves are counted too. A failed sign-in must leave the guest mode, the stored mode and
// the toggle as they were before the switch.
TEST_F(SettingsPopupsTest, TurningSignedInSavingOnSavesOnlyOnceTheSignInHasCompleted) {
    struct Case {
        const char* what;
        float errorChance;
        bool signedIn;
    };
    const Case cases[] = {{"a sign-in that succeeds", 0.0f, true},
                          {"a sign-in that fails", 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a restarted game, so the scenes, the language and the identity
        // that the fixture set up have to be set up again.
        RestartGame();
        RegisterMenuScenes();
        Localization::Initialize();
        Localization::SetCurrentLanguage("en");
        auto* identity = MakeIdentity();
        StoredSettings::SetInt("authmode", 0);
        auto* signedIn = Engine::GameObject::Create("SignedIn", &identity->transform());
        auto* login = signedIn->AddComponent<TesmaroSystem::StandaloneLogin>();
        login->artificialDelay = 0.5f;  // the sign-in answers later
        // A chance of 0 lets each sign-in succeed and 1 makes each one fail, so neither case
        // depends on luck.
        login->artificialErrorChance = c.errorChance;
        signedIn->AddComponent<TesmaroSystem::StandaloneStorage>();
        signedIn->AddComponent<TesmaroSystem::StandaloneAchievements>();
        identity->androidServices = signedIn;
        identity->fileName = "signedin.dat";
        identity->gameObject().AddComponent<TesmaroSystem::IdentitySwitcher>();
        int failedSaves = 0;
        identity->OnGameSaveFail.Add([&](const std::string&) { ++failedSaves; });
        Data().showInfo = true;
        Data().dragonSouls = 222;
        EnterMainMenu();

        auto* settings = Open<SettingsPopup>();
        settings->servicesToogle->SetIsOn(true);
        // Long enough for the half-second sign-in and for the save or the message box that follows
        // it.
        runtime->RunFor(3.0);
        EXPECT_EQ(failedSaves, 0);
        auto* box = PopupManager::Instance()->GetPopup<MessageBoxPopup>();
        EXPECT_EQ(StoredSettings::GetInt("authmode"), c.signedIn ? 1 : 0);
        EXPECT_EQ(identity->IsGuest(), !c.signedIn);
        if (c.signedIn) {
            // The streamed text is evaluated only when the check fails, which means that a box
            // exists, so a null box is never dereferenced.
            EXPECT_EQ(box, nullptr) << box->TitleText() << ": " << box->CaptionText();
            EXPECT_TRUE(Engine::Files::Exists(Engine::Files::Combine(dataDir, "signedin.dat")));
            EXPECT_TRUE(settings->servicesToogle->isOn());
        } else {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->TitleText(), "Sign-in failed");
            EXPECT_FALSE(settings->servicesToogle->isOn());
        }
    }
}

TEST_F(SettingsPopupsTest, RatingAboveThreeStarsIsStoredAndOpensTheStore) {
    Engine::Application::SetIdentifier("net.fightgame.arena");
    // Accepting without touching a star counts as a rating although no star is lit. Of the chosen
    // values, 4 and 5 open the store while 3 and 1 only close the popup.
    const struct {
        int stars;  // 0: untouched
        bool rated;
    } cases[] = {{0, true}, {5, true}, {4, true}, {3, false}, {1, false}};
    for (const auto& c : cases) {
        // The key outlasts each popup. Left in place, the 1 stored for four stars would still be
        // there when the three-star case expects 0.
        StoredSettings::DeleteKey(RateMePopup::kRateMeShownKey);
        // The list of opened addresses grows over the whole test, so each case compares against
        // its length at the start.
        const std::size_t urls = Engine::Application::OpenedUrls().size();
        auto* rate = Open<RateMePopup>();
        ASSERT_EQ(rate->starImageList.size(), 5u);
        if (c.stars > 0) {
            ASSERT_TRUE(ButtonOf(rate, ("Stars/Star" + std::to_string(c.stars)).c_str())->Press());
        }
        // Pressing star 4 has to light four images, not just the pressed one.
        const int lit = static_cast<int>(std::count_if(
            rate->starImageList.begin(), rate->starImageList.end(),
            [&](const auto& star) { return star->sprite == rate->enabledStarGraphic; }));
        EXPECT_EQ(lit, c.stars) << c.stars;
        ASSERT_TRUE(ButtonOf(rate, "AcceptButton")->Press());
        EXPECT_TRUE(rate->IsClosing());
        EXPECT_EQ(StoredSettings::GetInt(RateMePopup::kRateMeShownKey), c.rated ? 1 : 0) << c.stars;
        // Fatal on a mismatch, so back() below is read only when this case has added an address.
        ASSERT_EQ(Engine::Application::OpenedUrls().size(), urls + (c.rated ? 1 : 0)) << c.stars;
        if (c.rated) {
            EXPECT_EQ(Engine::Application::OpenedUrls().back(),
                      rate->storeListingAddress + "net.fightgame.arena");
        }
    }
}

TEST_F(SettingsPopupsTest, TheRateMeTimerOpensTheRatingInTheMainMenu) {
    EnterMainMenu();
    // The timer stands 0.01 seconds short of its limit and 0.05 seconds are run, so it passes the
    // limit once and starts again near zero.
    GameManager::Instance()->timeForRateMe = GameManager::kRateMeSeconds - 0.01f;
    runtime->RunFor(0.05);
    EXPECT_TRUE(PopupManager::Instance()->HasPopup<RateMePopup>());
    EXPECT_LT(GameManager::Instance()->timeForRateMe, 1.0f);
}

TEST_F(SettingsPopupsTest, TheRateMeTimerNeverStacksASecondRating) {
    Data().showInfo = true;  // no welcome popup on the way
    EnterMainMenu();
    // Time for the limit to be reached twice while the first rating is still open; the second time
    // must not add another popup.
    runtime->RunFor(2 * GameManager::kRateMeSeconds + 1.0);
    EXPECT_EQ(PopupManager::Instance()->childCanvas->GetComponentsInChildren<RateMePopup>().size(),
              1u);
}

TEST_F(SettingsPopupsTest, TheCheatsPanelOfADeveloperSceneIsShownVisibleAndInteractable) {
    RegisterDeveloperScenes();
    Engine::SceneManager::LoadScene("TestingSelection");
    Frames(2);
    Engine::GameObject* panel = Engine::Runtime::Current().FindWithTag(CheatController::kTag);
    ASSERT_NE(panel, nullptr);
    auto* group = panel->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->interactable);  // hidden by the scene
    auto* settings = Open<SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    // Opening the panel has to undo all that can hide it: an inactive object, a transparent group
    // and a group that takes no input.
    settings->SearchAndOpenCheatsPanel();
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(SettingsPopupsTest, RetryClosesTheInternetCheckOnlyOnceOnline) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    auto* check = Open<InternetCheckPopup>();
    ASSERT_TRUE(ButtonOf(check, "RetryButton")->Press());
    EXPECT_FALSE(check->IsClosing());
    // The same open popup is retried, so the second press must ask for the reachability anew.
    Engine::Application::SetInternetReachability(
        Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(ButtonOf(check, "RetryButton")->Press());
    EXPECT_TRUE(check->IsClosing());

    auto* waiting = Open<WaitingPopup>();
    waiting->SetCaptionText("Connecting");
    EXPECT_EQ(waiting->CaptionText(), "Connecting");
    // No frame is run before the next check, so closing has to begin within this call.
    waiting->ForceClose();
    EXPECT_TRUE(waiting->IsClosing());
}

}  // namespace
