/*
 * Tests the start-up steps that sign the player in, load the saved game and move it from the guest
 * store to the signed-in one. Logger and SaveDataLoader report through events that the fixture
 * collects in lists, so both the number and the order of answers can be checked. The switch tests
 * build on a finished guest login, then follow SwitchToAuth to its finished event and compare the
 * "authmode" setting, the identity's mode and the contents of both stores. The setting and the
 * identity have to agree, since the next start loads from where the setting points.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/content/SavedData.h"
#include "game/core/GameManager.h"
#include "game/startup/Logger.h"
#include "game/startup/SaveDataLoader.h"
#include "game/startup/SwitchToAuthManager.h"
#include "platform/services/GameServices.h"
#include "platform/services/SavedGames.h"
#include "scenes/PreloaderScene.h"
#include "services/TesmaroUtils.h"
#include "services/identity/IdentityManager.h"
#include "support/GameFixture.h"

namespace {

using TesmaroSystem::IdentityManager;
using TesmaroSystem::Record;

// The new game is set up first because the following lines overwrite parts of it. Levels are given
// in order of id: {1, 3} makes fighter 0 level 1 and fighter 1 level 3.
SavedData GameWith(int gems, std::vector<int> levels) {
    SavedData game;
    game.NewGameData("en", 0);
    game.dragonSouls = gems;
    int id = 0;
    for (int level : levels)
        game.UnlockCharacter(id++, level);
    return game;
}

TEST(WorthCalculatorTest, CountsFightersLevelsAndGems) {
    SavedData gemsOnly = GameWith(50, {});
    EXPECT_EQ(SwitchToAuthManager::WorthCalculator(Record::Of(gemsOnly)), 50.0f);
    // Fits one million per fighter and one million per level: two fighters with levels 1 + 3 give
    // 2 + 4 = 6 million. Gems count singly, as the line above shows.
    EXPECT_EQ(SwitchToAuthManager::WorthCalculator(Record::Of(GameWith(0, {1, 3}))), 6000000.0f);
    SavedData fresh;  // no owned-fighter list at all
    // The 50 here comes from the gems a default SavedData holds; the absent list adds nothing.
    EXPECT_EQ(SwitchToAuthManager::WorthCalculator(Record::Of(fresh)), 50.0f);
    EXPECT_EQ(SwitchToAuthManager::WorthCalculator(Record()), 0.0f);
    // Single precision: the gems vanish next to a large fighter count.
    const float big =
        SwitchToAuthManager::WorthCalculator(Record::Of(GameWith(3, std::vector<int>(20, 8))));
    EXPECT_EQ(big, 180000000.0f);
}

// The identity manager of the start scene with the two drivers beside it.
class IdentityDriversTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        identity = BuildIdentityManager();
        auto* drivers = Engine::GameObject::Create("Drivers");
        logger = drivers->AddComponent<Logger>();
        loader = drivers->AddComponent<SaveDataLoader>();
        // Every answer is appended rather than kept as a single flag, so a second or contradictory
        // one shows up in the comparison.
        logger->OnLogin.Add([this](bool ok) { logins.push_back(ok); }, logger);
        loader->OnLoad.Add([this](bool ok) { loads.push_back(ok ? "loaded" : "failed"); }, loader);
        loader->OnEmptyLoad.Add([this] { loads.push_back("empty"); }, loader);
        identity->OnGameSaveSuccess.Add([this] { ++saves; });
        // Gives the new components a frame to start before a test calls them.
        Frames(1);
    }
    void Store(const std::string& bytes, const std::string& fileName = kGuestFileName) {
        ASSERT_TRUE(Engine::Files::WriteAllBytes(dataDir + "/" + fileName, bytes));
    }
    // The guest file holds the serialized bytes, each raised by 7 and wrapped at 256, so 250
    // becomes 1. Without the shift the loader could not read the game back.
    void StoreGuestGame(const SavedData& game) {
        auto bytes = TesmaroSystem::TesmaroUtils::SerializeObject(game);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(b + 7);
        Store(std::string(bytes.begin(), bytes.end()));
    }
    // Waits for the first answer of either kind. A test that needs a successful login has to check
    // the value in logins itself.
    void SignIn() {
        logger->Login();
        ASSERT_TRUE(runtime->RunUntil([&] { return !logins.empty(); }, 5.0));
    }

    IdentityManager* identity = nullptr;
    Logger* logger = nullptr;
    SaveDataLoader* loader = nullptr;
    std::vector<bool> logins;
    std::vector<std::string> loads;
    int saves = 0;
};

TEST_F(IdentityDriversTest, ASecondLoginWhileOneRunsDoesNothing) {
    Engine::LogCapture log;
    logger->Login();
    logger->Login();
    EXPECT_TRUE(logger->LoginInProgress());
    runtime->RunFor(2.0);
    EXPECT_EQ(logins, std::vector<bool>{true});
    EXPECT_TRUE(logger->LoginSuccess());
    EXPECT_FALSE(logger->LoginInProgress());
    EXPECT_EQ(log.Count("Logged to identity system. User identifier: user-"), 1);
    EXPECT_TRUE(identity->IsGuest());
}

TEST_F(IdentityDriversTest, ZeroStoredBytesAreAnEmptyLoad) {
    Store("");
    SignIn();
    // A marker value: an empty load must leave the running game as it is, so 99 has to survive.
    GameManager::Instance()->savedData().dragonSouls = 99;
    loader->BeginLoad();
    runtime->RunFor(0.5);
    EXPECT_EQ(loads, std::vector<std::string>{"empty"});
    EXPECT_EQ(GameManager::Instance()->savedData().dragonSouls, 99);
}

TEST_F(IdentityDriversTest, TheLoaderAnswersOneLoadOnly) {
    StoreGuestGame(GameWith(120, {2}));
    SignIn();
    loader->BeginLoad();
    runtime->RunFor(0.5);
    ASSERT_EQ(loads, std::vector<std::string>{"loaded"});
    auto held = GameManager::Instance()->SharedSavedData();
    EXPECT_EQ(held->dragonSouls, 120);

    StoreGuestGame(GameWith(5, {}));
    // This load goes straight to the identity manager, not through the loader. The loader had its
    // answer already and must ignore this one, or the game in use would be swapped for the one
    // with 5 gems.
    identity->Load(TesmaroSystem::RecordType::Of<SavedData>());
    runtime->RunFor(0.5);
    EXPECT_EQ(loads.size(), 1u);
    // Compares pointers, so replacing the object would be noticed even if the contents were the
    // same.
    EXPECT_EQ(GameManager::Instance()->SharedSavedData(), held);
}

TEST_F(IdentityDriversTest, ALoadFailureIsNeverAnEmptyLoad) {
    // These bytes exist but cannot be read as a game. Reporting "empty" would make a damaged save
    // look like a player who has none.
    Store("garbage");
    SignIn();
    Engine::LogCapture log;
    loader->BeginLoad();
    runtime->RunFor(0.5);
    EXPECT_EQ(loads, std::vector<std::string>{"failed"});
    EXPECT_TRUE(log.Contains("Could not load the saved game data: "));
}

class SwitchToAuthTest : public IdentityDriversTest {
protected:
    void SetUp() override {
        IdentityDriversTest::SetUp();
        switcher = SwitchToAuthManager::Instance();
        ASSERT_NE(switcher, nullptr);
        // Raised after success and failure alike, so tests wait on the counter and then look at
        // the identity and the setting to learn which it was.
        switcher->OnSwitchToAuthFinished.Add([this] { ++finished; }, switcher);
        SignIn();
    }
    SwitchToAuthManager* switcher = nullptr;
    int finished = 0;
};

TEST_F(SwitchToAuthTest, WorthFunctionIsInPlaceBeforeTheSwitchStarts) {
    StoreGuestGame(GameWith(10, {}));
    bool setAtGuestLoad = false;
    // Samples the function at the moment the guest game is loaded. As that happens before
    // SwitchToAuth returns, setting the function after starting the switch would be too late to
    // compare the two games.
    identity->OnGameLoadSuccess.Add(
        [&](const Record&) { setAtGuestLoad = static_cast<bool>(identity->calculateGameValue); });
    switcher->SwitchToAuth();
    EXPECT_TRUE(setAtGuestLoad);  // the file storage answers inside the call
}

TEST_F(SwitchToAuthTest, AuthModeIsStoredOnceTheChosenGameIsSaved) {
    // Neither store holds a game, so the running one is what gets saved, and its 640 gems must
    // come through unchanged.
    GameManager::Instance()->savedData().dragonSouls = 640;
    switcher->SwitchToAuth();
    ASSERT_TRUE(runtime->RunUntil([&] { return finished > 0; }, 10.0));
    EXPECT_FALSE(identity->IsGuest());
    EXPECT_EQ(Engine::StoredSettings::GetInt(SwitchToAuthManager::kAuthModeKey, -1), 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(GameManager::Instance()->savedData().dragonSouls, 640);  // both stores were empty
    EXPECT_TRUE(PlatformServices::SavedGames::Stored(kSignedInFileName).has_value());
    // Remembered across runs.
    RestartGame();
    EXPECT_EQ(Engine::StoredSettings::GetInt(SwitchToAuthManager::kAuthModeKey, -1), 1);
}

TEST_F(SwitchToAuthTest, AFailedSaveGoesBackToGuestModeWhereTheNextStartLoads) {
    Engine::StoredSettings::SetInt(SwitchToAuthManager::kAuthModeKey, 0);
    Engine::LogCapture log;
    // The sign-in still works and only writing to the signed-in store fails, so the switch has to
    // be undone at its last step.
    PlatformServices::SavedGames::SetFailure(PlatformServices::SavedGamesOperation::Commit,
                                             "storage full");
    switcher->SwitchToAuth();
    ASSERT_TRUE(runtime->RunUntil([&] { return finished > 0; }, 20.0));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Engine::StoredSettings::GetInt(SwitchToAuthManager::kAuthModeKey, -1), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the chosen game was not saved"));
    const auto cloud = PlatformServices::SavedGames::Stored(kSignedInFileName);
    // Either outcome is accepted, no entry or an entry with no bytes, as long as no game was
    // written.
    EXPECT_TRUE(!cloud || cloud->empty());

    // The identity is the guest one again, so the run's next save goes where "authmode" says.
    EXPECT_TRUE(identity->IsGuest());
    // Going back to guest mode involves a new login, and the save below has to wait until it is
    // done.
    ASSERT_TRUE(runtime->RunUntil([&] { return identity->IsLoggedIn(); }, 5.0));
    GameManager::Instance()->savedData().dragonSouls = 777;
    identity->Save(GameManager::Instance()->SharedSavedData());
    ASSERT_TRUE(runtime->RunUntil([&] { return saves > 0; }, 5.0));
    auto guestFile = Engine::Files::ReadAllBytes(dataDir + "/" + kGuestFileName);
    ASSERT_TRUE(guestFile);
    std::vector<std::uint8_t> bytes(guestFile->begin(), guestFile->end());
    // Undoes the shift of 7 used in the guest file, the reverse of StoreGuestGame, so the bytes
    // can be deserialized.
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(b - 7);
    EXPECT_EQ(TesmaroSystem::TesmaroUtils::DeserializeObject<SavedData>(bytes).dragonSouls, 777);
    const auto cloudAfter = PlatformServices::SavedGames::Stored(kSignedInFileName);
    EXPECT_TRUE(!cloudAfter || cloudAfter->empty());
}

TEST_F(SwitchToAuthTest, AChosenGameThatCannotBeWrittenEndsTheSwitchInGuestMode) {
    // The explicit length keeps the zero byte inside the string; built from the literal alone it
    // would end after "e". The game then cannot be written, and the switch must still finish,
    // once, instead of waiting for a save that never comes.
    GameManager::Instance()->savedData().language = std::string("e\0n", 3);
    switcher->SwitchToAuth();
    ASSERT_TRUE(runtime->RunUntil([&] { return finished > 0; }, 20.0));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(identity->IsGuest());
    EXPECT_EQ(Engine::StoredSettings::GetInt(SwitchToAuthManager::kAuthModeKey, -1), 0);
}

TEST_F(SwitchToAuthTest, AFailedSwitchStoresGuestMode) {
    PlatformServices::GameServices::SetSignInResult(
        PlatformServices::SignInResult::Failure("no account"));
    Engine::LogCapture log;
    switcher->SwitchToAuth();
    ASSERT_TRUE(runtime->RunUntil([&] { return finished > 0; }, 10.0));
    // The default of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(Engine::StoredSettings::GetInt(SwitchToAuthManager::kAuthModeKey, -1), 0);
    EXPECT_TRUE(log.Contains("Switch to authenticated fail: Authenticated login fail: "));
    EXPECT_EQ(saves, 0);
}

TEST_F(SwitchToAuthTest, SwitchToGuestOnlySetsTheWorthFunction) {
    auto held = GameManager::Instance()->SharedSavedData();
    switcher->SwitchToGuest();
    EXPECT_TRUE(static_cast<bool>(identity->calculateGameValue));
    EXPECT_TRUE(identity->IsGuest());
    // Unlike a failed switch, this call leaves the setting untouched, so the key must not exist at
    // all.
    EXPECT_FALSE(Engine::StoredSettings::HasKey(SwitchToAuthManager::kAuthModeKey));
    EXPECT_EQ(GameManager::Instance()->SharedSavedData(), held);
}

}  // namespace
