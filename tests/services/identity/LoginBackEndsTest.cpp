/*
 * Runs the login and achievement back ends on a test engine and checks what they report. Login
 * tests build a manager with one back end, call it, then advance the runtime by frames or seconds,
 * because results and connection changes arrive after the call that caused them. The handlers turn
 * events into short strings in one shared list, so a single comparison covers kind, text, number
 * and order. Achievement tests need no manager and read the captured log or the requests recorded
 * by the simulated game services.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"
#include "services/achievements/NativeGameCenterAchievements.h"
#include "services/achievements/NativeGooglePlayAchievements.h"
#include "services/achievements/StandaloneAchievements.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/NativeGameCenterLogin.h"
#include "services/identity/NativeGooglePlayLogin.h"
#include "services/identity/StandaloneLogin.h"
#include "support/EngineFixture.h"
#include "tests/services/storage/StorageTestSupport.h"

namespace {

using namespace StorageTestSupport;
using Engine::LogLevel;
using PlatformServices::GameServices;
using PlatformServices::GameServicesAccount;
using PlatformServices::SignInOptions;
using PlatformServices::SignInResult;
using TesmaroSystem::IdentityManager;
using TesmaroSystem::LoginStatus;
using TesmaroSystem::PlatformLogin;
using Lines = std::vector<std::string>;

// The engine owns the objects behind manager and the returned login. After Restart or
// runtime.reset() these pointers are stale, so a test calls MakeLogin again before it uses them.
class LoginTest : public EngineFixture {
protected:
    // A manager whose two modes share one services object with the given login back end.
    template <typename Login>
    Login* MakeLogin() {
        auto* go = Engine::GameObject::Create("IdentityManager");
        manager = go->AddComponent<IdentityManager>();
        auto* services = Engine::GameObject::Create("Services", &go->transform());
        Login* login = services->AddComponent<Login>();
        manager->androidServices = services;
        manager->androidGuestServices = services;
        // The handlers go on before the test initialises the manager, so an event raised during
        // initialisation would show up in lines as well.
        Watch(*login);
        return login;
    }
    // Each event adds exactly one entry; a failure with the message "x" becomes "loginfail:x". The
    // lambdas capture the fixture, so one list collects the events of every login watched in a
    // test.
    void Watch(PlatformLogin& login) {
        login.OnLogInSuccess.Add([this] { lines.push_back("login"); });
        login.OnLogInFail.Add([this](const std::string& m) { lines.push_back("loginfail:" + m); });
        login.OnConnectionChange.Add([this](LoginStatus s) {
            lines.push_back(s == LoginStatus::Connected ? "connected" : "disconnected");
        });
    }

    Engine::LogCapture log;
    IdentityManager* manager = nullptr;
    Lines lines;
};

TEST_F(LoginTest, StandaloneUserIdsAreKeptPerModeAcrossRuns) {
    auto* login = MakeLogin<TesmaroSystem::StandaloneLogin>();
    manager->InitializeAsGuest();
    // The first request for an id creates it and stores it under a key for the current mode.
    // Asking once in each mode therefore leaves two stored ids.
    const std::string guestId = login->UserId();
    manager->InitializeAsAuthenticated();
    const std::string signedId = login->UserId();

    // The prefix takes 5 characters, each of the four digit groups 5 with its dash, and the last
    // digit 1, which gives 26. The dash before that last digit is at index 24, where the mode
    // suffix is cut off below.
    const std::regex form(R"(user-(\d{4})-(\d{4})-(\d{4})-(\d{4})-([01]))");
    for (const std::string& id : {guestId, signedId}) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(id, m, form)) << id;
        EXPECT_EQ(id.size(), 26u);
        for (int i = 1; i <= 4; ++i) {
            // The pattern alone would accept 0000 or 9999; these bounds narrow each group to 1000
            // through 9998.
            EXPECT_GE(std::stoi(m[i]), 1000);
            EXPECT_LE(std::stoi(m[i]), 9998);
        }
    }
    EXPECT_EQ(guestId.substr(24), "-1");
    EXPECT_EQ(signedId.substr(24), "-0");
    // The key ends in True for the guest and False for the signed-in user, matching the final
    // digit 1 or 0 of the id.
    EXPECT_EQ(Engine::StoredSettings::GetString("STANDALONE_LOGIN_USER_IDTrue"), guestId);
    EXPECT_EQ(Engine::StoredSettings::GetString("STANDALONE_LOGIN_USER_IDFalse"), signedId);
    EXPECT_EQ(login->UserId(), signedId);

    // The next run starts its engine as the game does, from the system's entropy.
    randomSeed.reset();
    // Stored settings survive the restart, so the new login must find the old guest id instead of
    // drawing another.
    Restart();
    login = MakeLogin<TesmaroSystem::StandaloneLogin>();
    manager->InitializeAsGuest();
    EXPECT_EQ(login->UserId(), guestId);

    // The same login object is asked again after its key is gone. A new id shows that UserId goes
    // back to the settings and holds no copy of its own.
    Engine::StoredSettings::DeleteKey("STANDALONE_LOGIN_USER_IDTrue");
    const std::string fresh = login->UserId();
    EXPECT_NE(fresh, guestId);
    EXPECT_EQ(fresh.substr(24), "-1");
}

TEST_F(LoginTest, TwoFreshInstallsGetTwoGuestIds) {
    // Each install is a new data folder and an engine started as the game starts it.
    std::vector<std::string> ids;
    // The engine has to stop before its folder goes: folder is destroyed at the end of each pass,
    // so the runtime is reset just ahead of that.
    for (int install = 0; install < 2; ++install) {
        runtime.reset();
        const TempDir folder;
        Engine::RuntimeOptions options;
        options.dataDir = folder.string();
        runtime = std::make_unique<Engine::Runtime>(options);
        auto* login = MakeLogin<TesmaroSystem::StandaloneLogin>();
        manager->InitializeAsGuest();
        ids.push_back(login->UserId());
        runtime.reset();
    }
    EXPECT_NE(ids[0], ids[1]);
    // The loop ends with no engine running, so the fixture gets one back before it is torn down.
    Restart();
}

struct ChanceCase {
    // Only the two ends of the range are used, because there the outcome is certain whatever
    // number is drawn.
    float chance;
    const char* expected;
};

class StandaloneErrorChance : public LoginTest, public ::testing::WithParamInterface<ChanceCase> {};

// The login is not initialised here, so no connection watch runs and a success adds "login"
// without "connected". That is why one line is expected in each pass.
TEST_P(StandaloneErrorChance, DecidesEverySignIn) {
    auto* login = MakeLogin<TesmaroSystem::StandaloneLogin>();
    login->artificialDelay = 0.5f;
    login->artificialErrorChance = GetParam().chance;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Engine::Random::InitState(seed);
        lines.clear();
        login->LogIn();
        // The delay is 0.5 seconds: at 0.45 nothing may have arrived, and at 0.55 the answer must
        // be there.
        runtime->RunFor(0.45);
        EXPECT_TRUE(lines.empty());
        runtime->RunFor(0.1);
        ASSERT_EQ(lines.size(), 1u) << "seed " << seed;
        EXPECT_EQ(lines[0], GetParam().expected);
        EXPECT_EQ(login->IsLoggedIn(), GetParam().chance < 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Chances, StandaloneErrorChance,
                         ::testing::Values(ChanceCase{0.0f, "login"},
                                           ChanceCase{1.0f, "loginfail:Artificial error"}),
                         [](const auto& info) {
                             // Becomes the last part of the test name, so a failure shows which
                             // chance was in use.
                             return info.param.chance == 0 ? "Never" : "Always";
                         });

TEST_F(LoginTest, OneConnectionWatchHoweverOftenTheLoginIsInitialised) {
    auto* login = MakeLogin<TesmaroSystem::StandaloneLogin>();
    login->artificialDelay = 0.1f;
    // If each call started its own watch, the single sign-in below would be announced as
    // "connected" more than once.
    login->Initialize();
    login->Initialize();
    login->Initialize();
    Frames(2);
    EXPECT_TRUE(lines.empty());

    login->LogIn();
    login->LogIn();  // both deliver a result
    runtime->RunFor(0.2);
    // Two results but one change of state, so "connected" comes once, after both.
    EXPECT_EQ(lines, (Lines{"login", "login", "connected"}));

    lines.clear();
    login->LogOut();
    EXPECT_FALSE(login->IsLoggedIn());
    // LogOut changes IsLoggedIn at once, while the event waits for the watch to notice it in the
    // next frame.
    Frames(1);
    EXPECT_EQ(lines, (Lines{"disconnected"}));

    // A watch stopped with its object starts again at the next initialisation.
    login->gameObject().SetActive(false);
    login->gameObject().SetActive(true);
    login->Initialize();
    login->LogIn();
    runtime->RunFor(0.2);
    // The list was not cleared after the logout, so its "disconnected" still comes first.
    EXPECT_EQ(lines, (Lines{"disconnected", "login", "connected"}));
}

TEST_F(LoginTest, GameServicesSignInAnswersInALaterFrame) {
    auto* login = MakeLogin<TesmaroSystem::NativeGooglePlayLogin>();
    manager->InitializeAsAuthenticated();
    EXPECT_FALSE(login->IsLoggedIn());
    EXPECT_EQ(login->UserId(), "");

    login->LogIn();
    EXPECT_TRUE(lines.empty());
    Frames(1);
    EXPECT_EQ(lines, (Lines{"login", "connected"}));
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_EQ(login->UserId(), GameServices::DefaultAccount().id);
    ASSERT_EQ(GameServices::Asked().signIns.size(), 1u);
    // The sign-in asks with all three options set; the sign-out further down uses a default
    // SignInOptions.
    EXPECT_EQ(GameServices::Asked().signIns[0], (SignInOptions{true, true, true}));

    lines.clear();
    login->LogOut();
    Frames(1);
    EXPECT_EQ(lines, (Lines{"disconnected"}));
    EXPECT_FALSE(login->IsLoggedIn());
    EXPECT_EQ(GameServices::Asked().signOuts, (std::vector<SignInOptions>{SignInOptions{}}));

    lines.clear();
    GameServices::SetSignInResult(SignInResult::Failure("8: INTERNAL_ERROR"));
    login->LogIn();
    Frames(1);
    // The service's text follows a fixed prefix. No "disconnected" is added, since the login was
    // already signed out before this attempt.
    EXPECT_EQ(lines, (Lines{"loginfail:Login fail code: 8: INTERNAL_ERROR"}));
    EXPECT_FALSE(login->IsLoggedIn());
}

TEST_F(LoginTest, AnAccountSignedInBeforeCountsAtOnce) {
    // Set before the login exists, so the account is found without any call to LogIn or
    // Initialize.
    GameServices::SetLastSignedInAccount(GameServicesAccount{"earlier", "", ""});
    auto* login = MakeLogin<TesmaroSystem::NativeGooglePlayLogin>();
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_EQ(login->UserId(), "earlier");
}

TEST_F(LoginTest, TheOtherPlatformsLoginNeverSignsIn) {
    auto* login = MakeLogin<TesmaroSystem::NativeGameCenterLogin>();
    manager->InitializeAsAuthenticated();
    login->LogIn();
    // Five seconds without an event shows that the request is dropped, not merely slow.
    runtime->RunFor(5.0);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(login->IsLoggedIn());
    EXPECT_EQ(login->UserId(), "");
    login->LogOut();
    EXPECT_TRUE(HasLine(log, LogLevel::Warning,
                        "LogOut called. Game Center has no connect/disconnect functionality"));
}

class AchievementsTest : public EngineFixture {
protected:
    template <typename T>
    T* Make() {
        return Engine::GameObject::Create("Achievements")->AddComponent<T>();
    }
    Engine::LogCapture log;
};

TEST_F(AchievementsTest, StandaloneOnlyWarns) {
    auto* a = Make<TesmaroSystem::StandaloneAchievements>();
    a->UnlockAchievement("a1");
    a->UpdateAchievementProgress("a5", 1, 50);
    a->ShowAchievements();
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "UnlockAchievement not implemented"));
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "UpdateAchievementProgress not implemented"));
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "ShowAchievements not implemented"));
}

TEST_F(AchievementsTest, GameServicesUnlockAndQueueProgress) {
    auto* a = Make<TesmaroSystem::NativeGooglePlayAchievements>();
    a->UnlockAchievement("CgkI-first");
    EXPECT_EQ(GameServices::Asked().unlockedAchievements, (Lines{"CgkI-first"}));

    // The first update becomes the current notification. No frame runs in this test, so it stays
    // current and the next two have to queue.
    a->UpdateAchievementProgress("a5", 1, 50);
    EXPECT_TRUE(HasLine(log, LogLevel::Info, "NotifyAchievementUpdate"));
    a->UpdateAchievementProgress("a6", 2, 50);
    a->UpdateAchievementProgress("a5", 3, 50);
    EXPECT_EQ(log.Count("isNotifiyingAchievement"), 2);
    ASSERT_TRUE(a->CurrentNotification());
    EXPECT_EQ(a->CurrentNotification()->id, "a5");
    EXPECT_EQ(a->CurrentNotification()->currentSteps, 1);
    // Updates are not merged by id: with a5 at step 1 current, the queue holds a6 at 2 and then a5
    // at 3.
    ASSERT_EQ(a->PendingNotifications().size(), 2u);
    EXPECT_EQ(a->PendingNotifications()[0].id, "a6");
    EXPECT_EQ(a->PendingNotifications()[1].currentSteps, 3);
    a->ShowAchievements();
    // Five calls were made on the back end but only two clients were requested, so not every
    // progress update asks for one.
    EXPECT_EQ(GameServices::Asked().achievementsClients, 2);
}

TEST_F(AchievementsTest, TheOtherPlatformOnlyChecksTheSteps) {
    auto* a = Make<TesmaroSystem::NativeGameCenterAchievements>();
    // The accent is U+00B4, not an apostrophe, and has to match the logged text.
    const std::string text =
        "the steps can\u00b4t be more than the totalSteps. Reducing to the max";
    // Reaching the total, 2 of 2, is allowed; 3 of 2 is the first value that gets the message.
    a->UpdateAchievementProgress("a", 2, 2);
    EXPECT_FALSE(HasLine(log, LogLevel::Info, text));
    a->UpdateAchievementProgress("a", 3, 2);
    EXPECT_TRUE(HasLine(log, LogLevel::Info, text));
}

}  // namespace
