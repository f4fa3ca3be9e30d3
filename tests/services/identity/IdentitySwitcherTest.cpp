/*
 * Checks the move from guest mode to signed-in mode from end to end, with file storages and
 * delayed answers on the game clock. The switch loads the guest's game, signs in, loads the
 * signed-in game, and keeps the one the worth function rates higher. A failure on the way leaves
 * the manager in guest mode. A typical test puts the files in place, signs in as guest, then
 * starts the switch and reads its single answer as text, such as complete:abc, or fail: with a
 * reason.
 */
#include "services/identity/IdentitySwitcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"
#include "services/achievements/NativeGooglePlayAchievements.h"
#include "services/achievements/StandaloneAchievements.h"
#include "services/identity/IdentityManager.h"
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
using TesmaroSystem::IdentitySwitcher;
using TesmaroSystem::RecordType;
using TesmaroSystem::StandaloneStorage;
using Lines = std::vector<std::string>;

const RecordType kFoo = RecordType::Of<FooPlayerData>();

// What a mode's storage holds before the switch.
struct Stored {
    // Nothing means no file and ZeroBytes a file of length 0; the switch treats both as having no
    // game.
    enum Kind { Nothing, ZeroBytes, Game } kind = Nothing;
    std::string text;
};
Stored Nothing() {
    return {};
}
Stored ZeroBytes() {
    return {Stored::ZeroBytes, ""};
}
Stored Game(std::string text) {
    return {Stored::Game, std::move(text)};
}

class IdentitySwitcherTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* go = Engine::GameObject::Create("IdentityManager");
        manager = go->AddComponent<IdentityManager>();
        go->AddComponent<IdentitySwitcher>();
        manager->fileName = "signed.xml";
        manager->guestFileName = "guest.xml";

        auto* guest = Engine::GameObject::Create("GuestServices", &go->transform());
        guestLogin = guest->AddComponent<TesmaroSystem::StandaloneLogin>();
        guestLogin->artificialDelay = 0.1f;
        guestStorage = guest->AddComponent<StandaloneStorage>();
        guest->AddComponent<TesmaroSystem::StandaloneAchievements>();

        auto* services = Engine::GameObject::Create("Services", &go->transform());
        services->AddComponent<TesmaroSystem::NativeGooglePlayLogin>();
        signedStorage = services->AddComponent<StandaloneStorage>();
        services->AddComponent<TesmaroSystem::NativeGooglePlayAchievements>();
        for (StandaloneStorage* s : {guestStorage, signedStorage}) {
            // A load takes 0.1 s against a limit of 2 s, so it times out just when a test raises
            // the delay.
            s->artificialDelay = 0.1f;
            s->timeout = 2.0f;
        }
        manager->androidGuestServices = guest;
        manager->androidServices = services;

        manager->OnSwitchComplete.Add([this](const Record& r) {
            const FooPlayerData* foo = r.As<FooPlayerData>();
            answers.push_back(foo ? "complete:" + foo->fieldC.value_or("") : "complete:none");
        });
        manager->OnSwitchFail.Add([this](const std::string& m) { answers.push_back("fail:" + m); });
        // The length of the stored text is the worth, which makes outcomes easy to trace: abcd is
        // 4, abc is 3. It needs a record that holds FooPlayerData.
        worth = [](const Record& r) {
            return static_cast<float>(r.As<FooPlayerData>()->fieldC.value_or("").size());
        };
    }

    void Store(const std::string& fileName, const Stored& stored) {
        const std::string path = dataDir + "/" + fileName;
        if (stored.kind == Stored::ZeroBytes) {
            ASSERT_TRUE(Engine::Files::WriteAllBytes(path, ""));
        }
        if (stored.kind == Stored::Game) {
            auto bytes = FooBytes(stored.text);
            ASSERT_TRUE(
                Engine::Files::WriteAllBytes(path, std::string(bytes.begin(), bytes.end())));
        }
    }
    // The login answers after a delay of 0.1 s, so frames run until it has. A failed ASSERT ends
    // this helper, not the test that called it.
    void SignInAsGuest() {
        manager->InitializeAsGuest();
        manager->LogIn();
        ASSERT_TRUE(runtime->RunUntil([&] { return manager->IsLoggedIn(); }, 1.0));
    }
    // Starts the switch as the callers do (worth function set right after) and waits for it.
    std::string Switch() {
        manager->SwitchToAuthenticated(kFoo);
        // Setting the worth after the start is in time, because it is needed once both loads are
        // done, and they take game time.
        manager->calculateGameValue = worth;
        // Stops at the first answer or after 10 s of game time; a test that must rule out a second
        // answer runs on and checks the count.
        runtime->RunUntil([&] { return !answers.empty(); }, 10.0);
        return answers.empty() ? "no answer" : answers.front();
    }

    IdentityManager* manager = nullptr;
    TesmaroSystem::StandaloneLogin* guestLogin = nullptr;
    StandaloneStorage* guestStorage = nullptr;
    StandaloneStorage* signedStorage = nullptr;
    TesmaroSystem::CalculateGameValue worth;
    Lines answers;
};

struct ChoiceCase {
    const char* name;
    Stored guest;
    Stored signedIn;
    const char* expected;
};

class SwitchChoice : public IdentitySwitcherTest,
                     public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SwitchChoice, KeepsTheMoreValuableGameAndEndsSignedIn) {
    Store("guest.xml", GetParam().guest);
    Store("signed.xml", GetParam().signedIn);
    SignInAsGuest();
    EXPECT_EQ(Switch(), GetParam().expected);
    // Longer than the 2 s load timeout, so a late second answer would have come by now.
    runtime->RunFor(3.0);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(manager->IsGuest());
    EXPECT_TRUE(manager->IsLoggedIn());
    EXPECT_EQ(manager->platformStorage.Get(), signedStorage);
}

// A game beats no game, the greater worth beats the lesser, and a tie goes to the signed-in side:
// abc and xyz are both worth 3, and xyz is kept. With no game in either mode the switch still
// completes.
INSTANTIATE_TEST_SUITE_P(
    Table, SwitchChoice,
    ::testing::Values(ChoiceCase{"GuestEmpty", Nothing(), Game("abcd"), "complete:abcd"},
                      ChoiceCase{"GuestZeroBytes", ZeroBytes(), Game("ab"), "complete:ab"},
                      ChoiceCase{"EqualWorth", Game("abc"), Game("xyz"), "complete:xyz"},
                      ChoiceCase{"SignedInWorthMore", Game("abc"), Game("abcd"), "complete:abcd"},
                      ChoiceCase{"GuestWorthMore", Game("abc"), Game("ab"), "complete:abc"},
                      ChoiceCase{"SignedInEmpty", Game("abc"), Nothing(), "complete:abc"},
                      ChoiceCase{"SignedInZeroBytes", Game("abc"), ZeroBytes(), "complete:abc"},
                      ChoiceCase{"BothEmpty", Nothing(), ZeroBytes(), "complete:none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdentitySwitcherTest, AWorthThatIsNotANumberLosesToTheGuestGame) {
    Store("guest.xml", Game("guest"));
    Store("signed.xml", Game("signed"));
    SignInAsGuest();
    // A tie keeps the signed-in game, but a NaN does not. That fits asking whether signed-in >=
    // guest, which is false for NaN; asking whether guest > signed-in would be false as well and
    // would keep the signed-in game.
    worth = [](const Record& r) {
        return r.As<FooPlayerData>()->fieldC == "signed" ? std::numeric_limits<float>::quiet_NaN()
                                                         : 1.0f;
    };
    EXPECT_EQ(Switch(), "complete:guest");
}

TEST_F(IdentitySwitcherTest, AFailedGuestLoadEndsTheSwitchInGuestMode) {
    manager->InitializeAsGuest();  // not signed in
    // Loading needs a signed-in guest, so the switch ends at its first step and Google Play is not
    // asked to sign in.
    EXPECT_EQ(Switch(), "fail:Guest load fail: Not logged in");
    EXPECT_TRUE(manager->IsGuest());
    EXPECT_TRUE(GameServices::Asked().signIns.empty());
}

TEST_F(IdentitySwitcherTest, AFailedSignInReturnsToGuestModeForGood) {
    Store("guest.xml", Game("abc"));
    SignInAsGuest();
    GameServices::SetSignInResult(SignInResult::Failure("12501: SIGN_IN_CANCELLED"));
    EXPECT_EQ(Switch(), "fail:Authenticated login fail: Login fail code: 12501: SIGN_IN_CANCELLED");
    EXPECT_TRUE(manager->IsGuest());
    EXPECT_EQ(manager->platformStorage.Get(), guestStorage);
    EXPECT_EQ(GameServices::Asked().signOuts.size(), 1u);  // on the way back to guest mode

    // The guest sign-in started on the way back and any later sign-in change nothing.
    ASSERT_TRUE(runtime->RunUntil([&] { return manager->IsLoggedIn(); }, 1.0));
    // Goes to the guest login, as the count of Google Play sign-ins below stays at 1.
    manager->LogIn();
    runtime->RunFor(1.0);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(GameServices::Asked().signIns.size(), 1u);
}

TEST_F(IdentitySwitcherTest, ASignedInLoadTimeOutReturnsToGuestMode) {
    Store("guest.xml", Game("abc"));
    Store("signed.xml", Game("abcd"));
    signedStorage->artificialDelay = 5.0f;
    SignInAsGuest();
    EXPECT_EQ(Switch(), "fail:Authenticated login fail: Load timeout");
    EXPECT_TRUE(manager->IsGuest());
    ASSERT_TRUE(runtime->RunUntil([&] { return manager->IsLoggedIn(); }, 1.0));
    // Runs past the moment the load delayed by 5 s would have finished, to see that it adds no
    // answer after the timeout at 2 s.
    runtime->RunFor(5.0);
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace

namespace {

TEST_F(IdentitySwitcherTest, TwoGamesAndNoWorthFunctionFailTheSwitchInGuestMode) {
    Store("guest.xml", Game("guest"));
    Store("signed.xml", Game("signed"));
    SignInAsGuest();
    // Both modes hold a game, so a worth is needed to choose; without it the switch fails and the
    // guest's storage is current again.
    worth = nullptr;
    EXPECT_EQ(Switch(), std::string("fail:") + IdentitySwitcher::kNoWorthFunction);
    EXPECT_TRUE(manager->IsGuest());
    EXPECT_EQ(manager->platformStorage.Get(), guestStorage);
    ASSERT_TRUE(runtime->RunUntil([&] { return manager->IsLoggedIn(); }, 1.0));
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(IdentitySwitcherTest, AfterTheSwitchTheGuestLoginIsNoLongerHeard) {
    Store("guest.xml", Game("abc"));
    SignInAsGuest();
    Frames(3);  // the guest watch has told its sign-in
    std::vector<TesmaroSystem::LoginStatus> heard;
    // Added after the guest's sign-in was told, so that event is not among those heard.
    manager->OnConnectionChange.Add([&](TesmaroSystem::LoginStatus s) { heard.push_back(s); });
    EXPECT_EQ(Switch(), "complete:abc");
    runtime->RunFor(1.0);
    // The guest login's own watch saw its log-out; only the signed-in login's sign-in counts.
    EXPECT_EQ(heard,
              (std::vector<TesmaroSystem::LoginStatus>{TesmaroSystem::LoginStatus::Connected}));
    EXPECT_FALSE(guestLogin->IsLoggedIn());
}

}  // namespace
