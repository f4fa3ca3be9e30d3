/*
 * Clicks through the identity test screen on top of a working IdentityManager and checks its
 * label, lights, log lines and saved files. The guest mode has a standalone login, while the
 * signed-in mode uses the simulated game services; both keep their games in standalone storage.
 * While the screen lives, it points the storage at files of its own, so the tests also check that
 * the player's files stay untouched and that the screen takes its handlers with it when it goes.
 */
#include "services/identity/TesmaroIdentityTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"
#include "services/achievements/NativeGooglePlayAchievements.h"
#include "services/achievements/StandaloneAchievements.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/IdentitySwitcher.h"
#include "services/identity/NativeGooglePlayLogin.h"
#include "services/identity/StandaloneLogin.h"
#include "services/storage/StandaloneStorage.h"
#include "support/EngineFixture.h"
#include "tests/services/storage/StorageTestSupport.h"

namespace {

using namespace StorageTestSupport;
using PlatformServices::GameServices;
using PlatformServices::SignInResult;
using TesmaroSystem::IdentityManager;
using TesmaroSystem::StandaloneStorage;
using TesmaroSystem::TesmaroIdentityTest;

// The screen reads and writes these names instead of guest.xml and signed.xml. A test that wants
// the screen to find a game has to store it here.
constexpr const char* kGuestTestFile = "TesmaroIdentityTest.guest.xml";
constexpr const char* kSignedTestFile = "TesmaroIdentityTest.signed.xml";

class TesmaroIdentityTestTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* go = Engine::GameObject::Create("IdentityManager");
        // Keeps the manager and its child services alive when a scene is loaded.
        Engine::DontDestroyOnLoad(go);
        manager = go->AddComponent<IdentityManager>();
        go->AddComponent<TesmaroSystem::IdentitySwitcher>();
        manager->fileName = "signed.xml";
        manager->guestFileName = "guest.xml";
        auto* guest = Engine::GameObject::Create("GuestServices", &go->transform());
        // The short delays keep an operation pending right after a click, so a lit light can be
        // seen, yet let it finish well within the waits of 0.5 or 1 second.
        guest->AddComponent<TesmaroSystem::StandaloneLogin>()->artificialDelay = 0.1f;
        guest->AddComponent<StandaloneStorage>()->artificialDelay = 0.1f;
        guest->AddComponent<TesmaroSystem::StandaloneAchievements>();
        auto* services = Engine::GameObject::Create("Services", &go->transform());
        services->AddComponent<TesmaroSystem::NativeGooglePlayLogin>();
        services->AddComponent<StandaloneStorage>()->artificialDelay = 0.1f;
        services->AddComponent<TesmaroSystem::NativeGooglePlayAchievements>();
        manager->androidGuestServices = guest;
        manager->androidServices = services;
        // Comes last, because the manager picks the guest services here and needs both service
        // objects and the file names in place.
        manager->InitializeAsGuest();
    }

    // The scene's screen, with its input, label and lights.
    TesmaroIdentityTest* MakeScreen() {
        auto* go = Engine::GameObject::Create("TesmaroIdentityTest");
        input = go->AddComponent<Engine::Text>();
        auto* labelObject = Engine::GameObject::Create("TextToLoad", &go->transform());
        label = labelObject->AddComponent<Engine::Text>();
        auto* screen = go->AddComponent<TesmaroIdentityTest>();
        screen->textToSave = input;
        screen->textToLoad = label;
        // The loop runs over the addresses of the screen's three pointers, so the assignment
        // through led fills the fields themselves.
        for (auto* led : {&screen->logInLed, &screen->saveLed, &screen->loadLed}) {
            auto* image =
                Engine::GameObject::Create("Led", &go->transform())->AddComponent<Engine::Image>();
            // The lights start dark, so one that is lit later was turned on by a click.
            image->SetEnabled(false);
            *led = image;
        }
        return screen;
    }
    // Signs in whichever mode is current and returns as soon as the manager reports it, after one
    // second at most. A failed assertion leaves only this helper; the calling test carries on with
    // the failure recorded.
    void SignIn() {
        manager->LogIn();
        ASSERT_TRUE(runtime->RunUntil([&] { return manager->IsLoggedIn(); }, 1.0));
    }
    // Writes a complete record with the text in field C, in the form the storage reads back.
    void Store(const std::string& fileName, const std::string& text) {
        auto bytes = FooBytes(text);
        ASSERT_TRUE(Engine::Files::WriteAllBytes(dataDir + "/" + fileName,
                                                 std::string(bytes.begin(), bytes.end())));
    }
    std::string FileText(const std::string& fileName) {
        auto bytes = Engine::Files::ReadAllBytes(dataDir + "/" + fileName);
        // A missing file gives a visible marker, which keeps it apart from a file that exists but
        // is empty.
        return bytes ? *bytes : std::string("(none)");
    }

    std::string StoredFieldC(const std::string& fileName) {
        const std::string text = FileText(fileName);
        return FieldC(std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    IdentityManager* manager = nullptr;
    Engine::Text* input = nullptr;
    Engine::Text* label = nullptr;
    Engine::LogCapture log;
};

TEST_F(TesmaroIdentityTestTest, AnEmptyInputSavesAnEmptyFieldAndLoadsAnEmptyLabel) {
    // Gives the player's own file some content, so an overwrite by the screen would be noticed at
    // the end.
    Store("guest.xml", "the player's game");
    SignIn();
    TesmaroIdentityTest* screen = MakeScreen();
    // With a text already in the label, the empty string at the end can only come from the load.
    label->text = "before";
    screen->OnSaveClicked();
    EXPECT_TRUE(screen->saveLed->enabled());
    runtime->RunFor(0.5);
    EXPECT_FALSE(screen->saveLed->enabled());
    EXPECT_TRUE(log.Contains("OnSavedGameSaved success"));
    EXPECT_EQ(StoredFieldC(kGuestTestFile), "");
    // An empty field C says little alone; the value of fieldA shows that a whole record was
    // written.
    EXPECT_NE(FileText(kGuestTestFile).find("<fieldA>2.3</fieldA>"), std::string::npos);
    // The player's own game is where it was.
    EXPECT_EQ(StoredFieldC("guest.xml"), "the player's game");

    screen->OnLoadClicked();
    EXPECT_TRUE(screen->loadLed->enabled());
    runtime->RunFor(0.5);
    EXPECT_FALSE(screen->loadLed->enabled());
    EXPECT_TRUE(log.Contains("Load game success"));
    EXPECT_EQ(label->text, "");
}

TEST_F(TesmaroIdentityTestTest, LoadingNothingStoredShowsLoadEmpty) {
    SignIn();
    TesmaroIdentityTest* screen = MakeScreen();
    screen->OnLoadClicked();
    runtime->RunFor(0.5);
    // Nothing stored is an outcome of its own, with its own label text, and not the empty label of
    // a game whose text is empty.
    EXPECT_EQ(label->text, "Load empty");
    EXPECT_TRUE(log.Contains("Load game empty"));
}

TEST_F(TesmaroIdentityTestTest, LeavingTheSceneGivesTheStorageBackThePlayersFile) {
    SignIn();
    TesmaroIdentityTest* screen = MakeScreen();
    // Creating the screen is enough to redirect the storage; no click is needed.
    EXPECT_EQ(manager->platformStorage->fileName, kGuestTestFile);
    // Three operations are started and none gets a frame to finish, so the screen is destroyed
    // with its handlers still waiting.
    screen->OnLogInClicked();
    screen->OnSaveClicked();
    screen->OnLoadClicked();
    // The object is gone when this returns, so the checks can follow without running a frame.
    Engine::DestroyImmediate(&screen->gameObject());
    // The storage had been redirected, while the manager's two names must have kept the player's
    // files throughout.
    EXPECT_EQ(manager->platformStorage->fileName, "guest.xml");
    EXPECT_EQ(manager->guestFileName, "guest.xml");
    EXPECT_EQ(manager->fileName, "signed.xml");
    // None of the screen's handlers is left on the manager.
    EXPECT_EQ(manager->OnGameLoadSuccess.Count() + manager->OnGameSaveSuccess.Count() +
                  manager->OnLogInSuccess.Count() + manager->OnSwitchComplete.Count(),
              0u);  // the manager's own relays to its callers are not the screen's
}

TEST_F(TesmaroIdentityTestTest, LogInAndLoadLoadsOnlyAfterTheSignInSucceeds) {
    Store(kGuestTestFile, "hola");
    TesmaroIdentityTest* screen = MakeScreen();
    screen->OnLogInAndLoadClicked();
    EXPECT_TRUE(screen->logInLed->enabled());
    EXPECT_FALSE(screen->loadLed->enabled());  // no load before the sign-in answers
    // Covers the sign-in and the load that follows it, each delayed by 0.1 seconds.
    runtime->RunFor(1.0);
    EXPECT_FALSE(screen->logInLed->enabled());
    EXPECT_FALSE(screen->logInAndLoadInprogress);
    EXPECT_EQ(label->text, "hola");
    EXPECT_TRUE(log.Contains("TesmaroIndetityTest.OnLoggedIn success."));
    // The user id is not written down.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(manager->UserId()), std::string::npos) << line.text;
}

TEST_F(TesmaroIdentityTestTest, AFailedSignInLoadsNothing) {
    // The guest's standalone login does not ask the game services, so the failure set below takes
    // effect only in the signed-in mode.
    manager->InitializeAsAuthenticated();
    GameServices::SetSignInResult(SignInResult::Failure("12501: SIGN_IN_CANCELLED"));
    // A game is ready to be loaded, so a load started by mistake would replace the label.
    Store(kSignedTestFile, "hola");
    TesmaroIdentityTest* screen = MakeScreen();
    label->text = "untouched";
    screen->OnLogInAndLoadClicked();
    runtime->RunFor(1.0);
    EXPECT_TRUE(log.Contains("TesmaroIndetityTest.OnLoggedIn fail: "));
    EXPECT_FALSE(screen->logInLed->enabled());
    EXPECT_FALSE(screen->logInAndLoadInprogress);
    EXPECT_FALSE(screen->loadLed->enabled());
    EXPECT_EQ(label->text, "untouched");
    // This prefix covers both "Load game success" and "Load game empty", which rules out a load
    // with either result.
    EXPECT_FALSE(log.Contains("Load game"));
}

struct SwitchCase {
    // Used as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* guest;
    const char* signedIn;
    const char* selected;
};

class IdentityTestSwitch : public TesmaroIdentityTestTest,
                           public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(IdentityTestSwitch, SelectsTheLongerText) {
    Store(kGuestTestFile, GetParam().guest);
    Store(kSignedTestFile, GetParam().signedIn);
    // The switch starts from a signed-in guest; the click then moves the manager to the signed-in
    // services.
    SignIn();
    TesmaroIdentityTest* screen = MakeScreen();
    screen->OnSwitchToAuthClicked();
    // Waits for the screen's own message, not for the manager's state, because the checks below
    // concern what the screen did on completion.
    ASSERT_TRUE(runtime->RunUntil(
        [&] { return log.Contains("Switch to authenticated completed."); }, 10.0));
    EXPECT_TRUE(log.Contains(std::string("Selected game:") + GetParam().selected));
    // The handler is added for one switch and must be removed when that switch completes, or the
    // next one would call it twice.
    EXPECT_FALSE(
        manager->OnSwitchComplete.Contains(screen, &TesmaroIdentityTest::OnSwitchCompleted));
    EXPECT_FALSE(manager->IsGuest());
}

// Length decides, not the mode: 4 characters beat the guest's 3 in the first case, and the guest's
// 3 beat 2 in the second.
INSTANTIATE_TEST_SUITE_P(Table, IdentityTestSwitch,
                         ::testing::Values(SwitchCase{"SignedInLonger", "abc", "abcd", "abcd"},
                                           SwitchCase{"GuestLonger", "abc", "ab", "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TesmaroIdentityTestTest, LeavingDuringASwitchLeavesNoHandlerBehind) {
    Store(kGuestTestFile, "abc");
    SignIn();
    TesmaroIdentityTest* screen = MakeScreen();
    screen->OnSwitchToAuthClicked();
    // Half of the storage's delay of 0.1 seconds, so the switch is caught in the middle.
    runtime->RunFor(0.05);  // the guest load is still running
    Engine::DestroyImmediate(&screen->gameObject());
    EXPECT_EQ(manager->OnSwitchComplete.Count(), 0u);
    EXPECT_EQ(manager->OnSwitchFail.Count(), 0u);
    // The switch still ends, and nothing of the gone screen answers it.
    ASSERT_TRUE(
        runtime->RunUntil([&] { return !manager->IsGuest() && manager->IsLoggedIn(); }, 10.0));
    // Gives a late answer time to appear before the log is checked.
    runtime->RunFor(2.0);
    EXPECT_FALSE(log.Contains("Switch to authenticated"));
}

TEST(TesmaroIdentityTestWorth, CountsTheCharactersOfFieldC) {
    using TesmaroSystem::Record;
    // Takes an optional so that a missing field C can be passed as well as an empty one.
    auto worth = [](std::optional<std::string> text) {
        return TesmaroIdentityTest::CalculateFooPlayerValue(
            Record::Of(FooPlayerData{0, 0, std::move(text)}));
    };
    EXPECT_EQ(worth("abcd"), 4.0f);
    // Characters are counted, not bytes: in UTF-8 this word takes 7 bytes, since two of its 5
    // letters need two each.
    EXPECT_EQ(worth("ñandú"), 5.0f);
    EXPECT_EQ(worth(""), 0.0f);
    EXPECT_EQ(worth(std::nullopt), 0.0f);
}

}  // namespace
