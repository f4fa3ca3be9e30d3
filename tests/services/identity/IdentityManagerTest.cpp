/*
 * Checks the identity manager as a relay between the game and the login, storage and achievement
 * back ends of a guest or a signed-in mode. Initialising a mode looks those components up on that
 * mode's services object; calls then go down to them, and their events come back up through the
 * manager's own events. The fixture uses scripted back ends, records the manager's answers as text
 * in two lists, and compares them with expected lines. A last group of tests covers how the
 * singleton instance is found, created, and refused after its destruction.
 */
#include "services/identity/IdentityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/identity/IdentitySwitcher.h"
#include "support/EngineFixture.h"
#include "tests/services/storage/StorageTestSupport.h"

namespace {

using namespace StorageTestSupport;
using Engine::LogLevel;
using TesmaroSystem::IdentityManager;
using TesmaroSystem::IdentitySwitcher;
using TesmaroSystem::LoginStatus;
using TesmaroSystem::RecordType;
using Lines = std::vector<std::string>;

const RecordType kFoo = RecordType::Of<FooPlayerData>();

// Writes each call down as one line, so a test can compare calls, arguments and order in one
// check.
class ScriptedAchievements : public TesmaroSystem::PlatformAchievements {
public:
    void UnlockAchievement(const std::string& id) override { calls.push_back("unlock:" + id); }
    void UpdateAchievementProgress(const std::string& id, std::int32_t steps,
                                   std::int32_t total) override {
        calls.push_back("progress:" + id + ":" + std::to_string(steps) + "/" +
                        std::to_string(total));
    }
    void ShowAchievements() override { calls.push_back("show"); }
    std::vector<std::string> calls;
};

// One mode's services object with its back ends. The components belong to the object, so these
// pointers are valid as long as it lives.
struct Services {
    Engine::GameObject* object = nullptr;
    ScriptedLogin* login = nullptr;
    ScriptedStorage* storage = nullptr;
    ScriptedAchievements* achievements = nullptr;
};

class IdentityManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* go = Engine::GameObject::Create("IdentityManager");
        manager = go->AddComponent<IdentityManager>();
        switcher = go->AddComponent<IdentitySwitcher>();
        manager->fileName = "signed.xml";
        manager->guestFileName = "guest.xml";
        // Both modes have their own full set, so an event or call that goes to the wrong mode
        // shows up.
        guest = MakeServices("GuestServices");
        signedIn = MakeServices("Services");
        manager->androidGuestServices = guest.object;
        manager->androidServices = signedIn.object;
        // The storage answers go to their own list; the handlers below collect the login,
        // connection and switch answers in lines.
        answers.Attach(*manager);
        manager->OnLogInSuccess.Add([this] { lines.push_back("login"); });
        manager->OnLogInFail.Add(
            [this](const std::string& m) { lines.push_back("loginfail:" + m); });
        manager->OnConnectionChange.Add([this](LoginStatus s) {
            lines.push_back(s == LoginStatus::Connected ? "connected" : "disconnected");
        });
        manager->OnSwitchComplete.Add([this](const Record& r) {
            lines.push_back(r.HasValue() ? "switched:game" : "switched:none");
        });
        manager->OnSwitchFail.Add(
            [this](const std::string& m) { lines.push_back("switchfail:" + m); });
    }
    Services MakeServices(const std::string& name) {
        Services s;
        s.object = Engine::GameObject::Create(name, &manager->transform());
        s.login = s.object->AddComponent<ScriptedLogin>();
        s.storage = s.object->AddComponent<ScriptedStorage>();
        s.achievements = s.object->AddComponent<ScriptedAchievements>();
        return s;
    }
    // Every answer of the manager, in order: the storage answers and the others.
    Lines All() const {
        // Puts the whole of lines before the storage answers, so a load failure that came ahead of
        // a login failure still stands after it here.
        Lines out = lines;
        out.insert(out.end(), answers.lines.begin(), answers.lines.end());
        return out;
    }
    // Raises the events on the back ends and the switcher, not on the manager, so what is recorded
    // has passed through the manager's relays. An empty record on a successful load is relayed
    // too, as load:null.
    void RaiseEverySourceEvent(Services& s) {
        s.login->OnLogInSuccess();
        s.login->OnLogInFail("no");
        s.login->OnConnectionChange(LoginStatus::Connected);
        s.storage->OnGameLoadSuccess(Record());
        s.storage->OnGameLoadFail("bad");
        s.storage->OnEmptyGameLoad();
        s.storage->OnGameSaveSuccess();
        s.storage->OnGameSaveFail("full");
        switcher->OnSwitchComplete(Record::Of(Foo("x")));
        switcher->OnSwitchFail("nope");
    }

    Engine::LogCapture log;
    IdentityManager* manager = nullptr;
    IdentitySwitcher* switcher = nullptr;
    Services guest, signedIn;
    StorageAnswers answers;
    Lines lines;
};

// Follows the arrangement of All, not the order of raising: the switch answers are raised last but
// stand before load:null.
const Lines kEveryRelay{"login",           "loginfail:no", "connected",    "switched:game",
                        "switchfail:nope", "load:null",    "loadfail:bad", "empty",
                        "saved",           "savefail:full"};

TEST_F(IdentityManagerTest, RelaysEachBackEndEventOnceAlsoAfterASecondInitialisation) {
    manager->InitializeAsGuest();
    // The second call reaches the login again but must not subscribe again; a doubled subscription
    // would double lines such as login.
    manager->InitializeAsGuest();
    EXPECT_TRUE(manager->IsGuest());
    EXPECT_EQ(guest.login->initializations, 2);
    EXPECT_TRUE(log.Contains("Android platform"));
    RaiseEverySourceEvent(guest);
    EXPECT_EQ(All(), kEveryRelay);
}

TEST_F(IdentityManagerTest, ChangingModeSelectsTheOtherServicesAndDropsTheOldLogin) {
    manager->InitializeAsGuest();
    EXPECT_EQ(guest.storage->fileName, "guest.xml");
    manager->InitializeAsAuthenticated();
    EXPECT_FALSE(manager->IsGuest());
    EXPECT_EQ(manager->platformLogin.Get(), signedIn.login);
    EXPECT_EQ(manager->platformStorage.Get(), signedIn.storage);
    EXPECT_EQ(manager->platformAchievements.Get(), signedIn.achievements);
    EXPECT_EQ(manager->identitySwitcher.Get(), switcher);
    EXPECT_EQ(signedIn.storage->fileName, "signed.xml");
    EXPECT_EQ(guest.login->logOuts, 0);  // changing mode signs nobody out

    RaiseEverySourceEvent(signedIn);
    EXPECT_EQ(All(), kEveryRelay);
    // The guest login is no longer the active one: what it says is not heard.
    lines.clear();
    guest.login->OnConnectionChange(LoginStatus::Disconnected);
    guest.login->OnLogInSuccess();
    guest.login->OnLogInFail("late");
    EXPECT_TRUE(lines.empty());

    // Back in guest mode, the signed-in login is the one left unheard.
    manager->InitializeAsGuest();
    guest.login->OnConnectionChange(LoginStatus::Connected);
    signedIn.login->OnConnectionChange(LoginStatus::Disconnected);
    EXPECT_EQ(lines, (Lines{"connected"}));
}

TEST_F(IdentityManagerTest, LoadAndSaveNeedASignedInPlayer) {
    manager->InitializeAsGuest();
    manager->Load(kFoo);
    manager->Save(Foo("abc"));
    manager->ShowSavedGames();
    // Load and save owe the caller an answer, so a refusal is reported as a failure. Showing saved
    // games has no answer and just does nothing.
    EXPECT_EQ(answers.lines, (Lines{"loadfail:Not logged in", "savefail:Not logged in"}));
    EXPECT_EQ(guest.storage->loads, 0);
    EXPECT_TRUE(guest.storage->saves.empty());
    EXPECT_EQ(guest.storage->shown, 0);
    EXPECT_FALSE(guest.storage->IsLoading());

    guest.login->loggedIn = true;
    manager->Load(kFoo);
    EXPECT_EQ(guest.storage->loads, 1);
    // Answers the open load as empty, so the save below does not meet a storage that is still
    // loading.
    guest.storage->NotifyDataLoadEmpty();
    manager->Save(Foo("abc"));
    EXPECT_EQ(guest.storage->SavedTexts(), (Lines{"abc"}));
    manager->ShowSavedGames();
    EXPECT_EQ(guest.storage->shown, 1);
}

TEST_F(IdentityManagerTest, ForwardsLoginAndAchievementsToTheCurrentBackEnds) {
    manager->InitializeAsAuthenticated();
    manager->LogIn();
    manager->LogOut();
    EXPECT_EQ(signedIn.login->logIns, 1);
    EXPECT_EQ(signedIn.login->logOuts, 1);
    // The user id comes from the login even while IsLoggedIn is false.
    EXPECT_EQ(manager->UserId(), "scripted-user");
    EXPECT_FALSE(manager->IsLoggedIn());
    signedIn.login->loggedIn = true;
    EXPECT_TRUE(manager->IsLoggedIn());

    signedIn.login->loggedIn = false;  // achievements ask for no sign-in
    manager->UnlockAchievement("a1");
    manager->UpdateAchievementProgress("a5", 3, 50);
    manager->ShowAchievements();
    EXPECT_EQ(signedIn.achievements->calls, (Lines{"unlock:a1", "progress:a5:3/50", "show"}));
    EXPECT_TRUE(guest.achievements->calls.empty());
}

TEST_F(IdentityManagerTest, MissingBackEndsAreReportedAndAnsweredWithAFailure) {
    // Never initialised: no back end at all.
    manager->LogIn();
    manager->Load(kFoo);
    manager->Save(Foo("abc"));
    manager->LogOut();
    manager->ShowSavedGames();
    manager->UnlockAchievement("a1");
    // Log-out, saved games and achievements give no answer without a back end, so the six calls
    // above leave three lines.
    EXPECT_EQ(All(),
              (Lines{"loginfail:No platform login service.", "loadfail:No platform login service.",
                     "savefail:No platform login service."}));
    EXPECT_FALSE(manager->IsLoggedIn());
    EXPECT_EQ(manager->UserId(), "");

    // A services object that carries nothing.
    auto* bare = Engine::GameObject::Create("Bare", &manager->transform());
    manager->androidGuestServices = bare;
    manager->InitializeAsGuest();
    // A missing login is logged as an error, missing storage and achievements as warnings; load
    // and save cannot work without a login.
    EXPECT_TRUE(HasLine(log, LogLevel::Error, "No platform login service."));
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "No platform storage service."));
    EXPECT_TRUE(HasLine(log, LogLevel::Warning, "No platform achievements service."));
    lines.clear();
    answers.lines.clear();
    manager->LogIn();
    manager->Load(kFoo);
    // Load checks the login before the storage: both are missing here, yet the login is the one
    // named.
    EXPECT_EQ(All(), (Lines{"loginfail:No platform login service.",
                            "loadfail:No platform login service."}));

    // A signed-in login without a storage.
    bare->AddComponent<ScriptedLogin>()->loggedIn = true;
    manager->InitializeAsGuest();
    answers.lines.clear();
    manager->Load(kFoo);
    manager->Save(Foo("abc"));
    manager->ShowSavedGames();
    EXPECT_EQ(answers.lines, (Lines{"loadfail:No platform storage service.",
                                    "savefail:No platform storage service."}));
}

TEST_F(IdentityManagerTest, SwitchGoesThroughTheSwitcherOnItsOwnObject) {
    manager->InitializeAsGuest();
    guest.login->loggedIn = true;
    // The switch starts by loading the guest's game, which needs the guest to be signed in; hence
    // the flag set above.
    manager->SwitchToAuthenticated(kFoo);
    EXPECT_EQ(switcher->gameType, kFoo);
    EXPECT_EQ(guest.storage->loads, 1);
}

TEST_F(IdentityManagerTest, TheManagerSurvivesSceneLoads) {
    // A persistent scene is not unloaded when another is loaded, which is what keeps the manager
    // and its subscriptions alive.
    EXPECT_TRUE(manager->gameObject().scene()->IsPersistent());
    Engine::SceneManager::RegisterScene("Next", [] {});
    Engine::SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_EQ(IdentityManager::Instance(), manager);
}

// Makes no manager, so each test decides whether one exists when Instance is first asked.
class SingletonTest : public EngineFixture {
protected:
    Engine::LogCapture log;
};

TEST_F(SingletonTest, CreatesAnInstanceWhenTheScenesHaveNone) {
    IdentityManager* made = IdentityManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "(singleton) TesmaroSystem.IdentityManager");
    EXPECT_TRUE(made->gameObject().scene()->IsPersistent());
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "[Singleton] An instance of TesmaroSystem.IdentityManager"));
    log.Clear();
    // The second call returns the kept instance: it logs nothing and makes no second object.
    EXPECT_EQ(IdentityManager::Instance(), made);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Engine::FindObjectsOfType<IdentityManager>().size(), 1u);
}

TEST_F(SingletonTest, FindsTheSceneInstanceAndComplainsAboutASecond) {
    auto* first = Engine::GameObject::Create("First")->AddComponent<IdentityManager>();
    EXPECT_EQ(IdentityManager::Instance(), first);
    EXPECT_TRUE(HasLine(log, LogLevel::Info, "[Singleton] Using instance already created: First"));

    // Starts a new run, so that Instance searches again; otherwise it would answer with the
    // instance it already has.
    Restart();
    first = Engine::GameObject::Create("First")->AddComponent<IdentityManager>();
    Engine::GameObject::Create("Second")->AddComponent<IdentityManager>();
    // Having two is reported but does not stop the call, which still returns the first one
    // created.
    EXPECT_EQ(IdentityManager::Instance(), first);
    EXPECT_TRUE(HasLine(log, LogLevel::Error,
                        "[Singleton] Something went really wrong  - there should never be more "
                        "than 1 singleton! Reopening the scene might fix it."));
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedNoneIsMadeForTheRestOfTheRun) {
    IdentityManager* made = IdentityManager::Instance();
    Engine::DestroyImmediate(&made->gameObject());
    log.Clear();
    // Returning null keeps late callers from making a new manager while the run is shutting down,
    // so callers have to check for it.
    EXPECT_EQ(IdentityManager::Instance(), nullptr);
    EXPECT_TRUE(HasLine(log, LogLevel::Warning,
                        "[Singleton] Instance 'TesmaroSystem.IdentityManager' already destroyed on "
                        "application quit. Won't create again - returning null."));
    EXPECT_TRUE(Engine::FindObjectsOfType<IdentityManager>().empty());
    EXPECT_TRUE(IdentityManager::ApplicationIsQuitting());

    // A new run of the game starts afresh.
    Restart();
    // The restart clears the quitting flag, without which Instance would go on returning null.
    EXPECT_FALSE(IdentityManager::ApplicationIsQuitting());
    EXPECT_NE(IdentityManager::Instance(), nullptr);
}

}  // namespace
