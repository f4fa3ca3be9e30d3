/*
 * Plays the start of the game on a clock that the tests advance by hand, and checks where each
 * kind of stored data leads: to the language panel, the Logo scene, an error box or the
 * damaged-game popup. A test first lays down what the start will find (a stored game, a setting, a
 * folder in the file's place), then calls Boot, then runs frames until the expected outcome shows
 * or a time limit passes. Boot also hooks a counter to the identity manager's save event, and the
 * tests read it to tell a path that saved once from one that saved nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/content/Localization.h"
#include "game/content/SavedData.h"
#include "game/core/GameManager.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/DamagedGamePopup.h"
#include "game/startup/Logger.h"
#include "game/startup/Preloader.h"
#include "game/startup/SaveDataLoader.h"
#include "platform/services/GameServices.h"
#include "platform/services/SavedGames.h"
#include "scenes/PreloaderScene.h"
#include "services/TesmaroUtils.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/StandaloneLogin.h"
#include "support/GameFixture.h"

namespace {

using TesmaroSystem::IdentityManager;

// The game from its first scene, on the manual clock.
class StartupTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Boot loads the first scene by its index, so the scenes must be registered by then. A
        // test that restarts the game has to register them again itself, because SetUp does not
        // run a second time.
        RegisterGameScenes();
    }

    // Writes a stored game where a mode's storage finds it (bytes shifted as that file keeps them).
    void StoreGame(const SavedData& game, const std::string& fileName = kGuestFileName) {
        auto bytes = TesmaroSystem::TesmaroUtils::SerializeObject(game);
        // Each byte goes up by 7 and the cast wraps it at 256: 65 becomes 72, and 250 becomes 1.
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(b + 7);
        // A failed ASSERT in a helper only leaves the helper; the test that called it goes on and
        // fails later for want of the file.
        ASSERT_TRUE(Engine::Files::WriteAllBytes(dataDir + "/" + fileName,
                                                 std::string(bytes.begin(), bytes.end())));
    }
    // Gives the bytes as they lie on disk, with the shift still in them. They can be compared with
    // what a test wrote, but not searched for field names.
    std::optional<std::string> Stored(const std::string& fileName = kGuestFileName) {
        return Engine::Files::ReadAllBytes(dataDir + "/" + fileName);
    }
    static SavedData StoredGame(int gems, const std::string& language) {
        SavedData game;
        // The new-game values go in first, then the gems and character 10 are put on top. The
        // tests use gem counts such as 321 or 77, never the 50 of a new game, so a loaded game
        // cannot be mistaken for a fresh one.
        game.NewGameData(language, 0);
        game.dragonSouls = gems;
        game.UnlockCharacter(10, 3);
        return game;
    }

    // Loads the first scene and starts the sign-in as the bundle downloader does when done.
    void Boot(const std::function<void()>& beforeSignIn = {}) {
        Engine::SceneManager::LoadScene(0);
        // The scene is not there right after LoadScene. The hook below relies on these two frames,
        // since it looks for objects of the built scene.
        Frames(2);
        if (beforeSignIn)
            beforeSignIn();
        ASSERT_TRUE(Preloader::me);
        identity = IdentityManager::Instance();
        ASSERT_NE(identity, nullptr);
        // The handler captures the fixture, and each Boot adds one to the identity manager it
        // finds. The count itself is not cleared here.
        identity->OnGameSaveSuccess.Add([this] { ++saves; });
    }
    bool RunUntilScene(const std::string& name, double seconds) {
        return runtime->RunUntil([&] { return Engine::SceneManager::ActiveSceneName() == name; },
                                 seconds);
    }
    // Tests poll this while scenes change, so the preloader and its panel are checked before use.
    // A panel that is on but sits under a switched-off parent counts as not shown.
    bool LanguagePanelShown() const {
        return Preloader::me && Preloader::me->languagePanel &&
               Preloader::me->languagePanel->activeInHierarchy();
    }
    // Looked up again at each call, so after a restart the tests read the data of the manager that
    // is current then.
    SavedData& Game() { return GameManager::Instance()->savedData(); }

    // Null until Boot has run.
    IdentityManager* identity = nullptr;
    // Successful saves since the fixture was made, or since a test last set it to 0.
    int saves = 0;
};

TEST_F(StartupTest, NoStoredGameShowsTheLanguagePanelAndSavesNothing) {
    Boot();
    ASSERT_TRUE(runtime->RunUntil([&] { return LanguagePanelShown(); }, 5.0));
    EXPECT_TRUE(identity->IsGuest());
    EXPECT_FALSE(Preloader::me->isCloudMode);
    EXPECT_FALSE(Preloader::me->loadingPanel->activeSelf());
    EXPECT_EQ(Game().dragonSouls, 50);
    EXPECT_EQ(Game().language, "en");
    // The panel is already up; these two seconds give an unwanted save the time to happen before
    // the counter and the file are checked.
    runtime->RunFor(2.0);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(Stored().has_value());
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Preloader");
}

TEST_F(StartupTest, AStoredGameReachesLogoAMomentAfterTheLoadWithOneSave) {
    StoreGame(StoredGame(321, "es"));
    Engine::LogCapture log;
    // The clock does not go below 0, so -1 means that no successful load was reported. The
    // ASSERT_GE below then stops the test before a meaningless time difference is compared.
    double loadedAt = -1;
    Boot();
    Preloader::me->saveDataLoader->OnLoad.Add(
        [&](bool ok) {
            if (ok)
                loadedAt = Engine::Time::timeAsDouble();
        },
        Preloader::me.Get());
    ASSERT_TRUE(RunUntilScene("Logo", 5.0));
    ASSERT_GE(loadedAt, 0);
    // Logo may become active between 0.06 and 0.14 s after the load: neither in the same moment
    // nor after a noticeable wait.
    EXPECT_NEAR(Engine::Time::timeAsDouble() - loadedAt, 0.1, 0.04);
    EXPECT_TRUE(log.Contains("Saved game data was loaded successfully."));
    EXPECT_EQ(Game().dragonSouls, 321);
    EXPECT_TRUE(Game().IsCharacterUnlocked(10));
    // The saved language is the player's language again.
    EXPECT_EQ(Localization::CurrentLanguage(), "es");
    // Half a second more lets a second save show up, so the check for exactly one is not made too
    // early.
    runtime->RunFor(0.5);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(LanguagePanelShown());
    EXPECT_TRUE(Preloader::me);  // kept across the scene load
}

TEST_F(StartupTest, AuthModeOneSignsInThroughTheGameServices) {
    // Set before Boot because the preloader has to find the mode when it starts. Without this
    // setting the player is a guest, as the first test shows.
    Engine::StoredSettings::SetInt(Preloader::authModeKey, 1);
    Boot();
    ASSERT_TRUE(runtime->RunUntil([&] { return LanguagePanelShown(); }, 5.0));
    EXPECT_TRUE(Preloader::me->isCloudMode);
    EXPECT_FALSE(identity->IsGuest());
    // One request in all: the sign-in is not asked for twice on the way to the panel.
    EXPECT_EQ(PlatformServices::GameServices::Asked().signIns.size(), 1u);
}

TEST_F(StartupTest, EmptyLoadReportOutsideThePreloaderSceneChangesNothing) {
    StoreGame(StoredGame(321, "en"));
    Boot();
    ASSERT_TRUE(RunUntilScene("Logo", 5.0));
    // The save that follows a normal load must be over before the count is taken, or it would be
    // blamed on the call below.
    runtime->RunFor(0.5);
    const int savesBefore = saves;
    // Called by hand, long after the real load. In the preloader scene an empty load leads to a
    // new game; here the 321 gems and character 10 must outlast it.
    Preloader::me->saveDataLoader->OnEmptyLoad();
    runtime->RunFor(1.0);
    EXPECT_EQ(Game().dragonSouls, 321);
    EXPECT_TRUE(Game().IsCharacterUnlocked(10));
    EXPECT_EQ(saves, savesBefore);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Logo");
}

TEST_F(StartupTest, AFailedLoadSavesNothingAndOffersARetry) {
    // The file cannot be read at all (a folder stands in its place): nothing says it is damaged.
    const std::string guest = dataDir + "/" + kGuestFileName;
    // The folder takes the very path of the guest file, so something exists there but cannot be
    // read as a file. That sets this case apart from a missing file, which would bring up the
    // language panel.
    ASSERT_TRUE(Engine::Files::CreateDirectory(guest));
    Engine::LogCapture log;
    Boot();
    ASSERT_TRUE(runtime->RunUntil(
        [&] { return PopupManager::Instance()->HasPopup<MessageBoxPopup>(); }, 5.0));
    auto* box = PopupManager::Instance()->GetPopup<MessageBoxPopup>();
    EXPECT_EQ(box->TitleText(), Localization::GetString("en", "Popup.LoadError.Title"));
    EXPECT_EQ(box->CaptionText(), Localization::GetString("en", "Popup.LoadError.Caption"));
    EXPECT_EQ(box->ButtonText(), "Retry");
    EXPECT_TRUE(log.Contains(
        "La carga ha fallado. Revisa la memoria de tu dispositivo e intentalo de nuevo."));
    // The box must wait for the player: no save, no new game and no change of scene happen while
    // it is open.
    runtime->RunFor(2.0);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(Engine::Files::DirectoryExists(guest));
    EXPECT_FALSE(LanguagePanelShown());
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Preloader");

    // The player mends nothing; the file is fixed elsewhere, then the retry loads it.
    ASSERT_TRUE(Engine::Files::DeleteDirectory(guest));
    // The folder has to be gone by now, as the file takes the same path. The 77 gems checked at
    // the end can only come from a fresh read, since no game was loaded before.
    StoreGame(StoredGame(77, "en"));
    ASSERT_TRUE(box->acceptButton->Press());
    ASSERT_TRUE(RunUntilScene("Logo", 5.0));
    EXPECT_EQ(Game().dragonSouls, 77);
}

// A stored game refused for a damaged field is said to be damaged, not a connection fault; it
// stays as it was through every retry, and a new game starts only when the player asks for one,
// with the damaged file kept beside it under a new name.
TEST_F(StartupTest, ADamagedGameIsKeptAndANewGameStartsOnlyWhenAskedFor) {
    // Built by hand and not through StoreGame, because the field must be spoiled while the text is
    // still readable, before the shift.
    auto bytes = TesmaroSystem::TesmaroUtils::SerializeObject(StoredGame(77, "en"));
    std::string text(bytes.begin(), bytes.end());
    const std::string field = "<dragonSouls>77</dragonSouls>";
    // Guards the replacement below: if the serializer wrote the field in another form, find would
    // give npos and replace would throw.
    ASSERT_NE(text.find(field), std::string::npos) << text;
    text.replace(text.find(field), field.size(), "<dragonSouls>seventy</dragonSouls>");
    // The same shift as in StoreGame. The cast to unsigned char keeps the sum clear of negative
    // values where char is signed.
    for (char& c : text)
        c = static_cast<char>(static_cast<unsigned char>(c) + 7);
    const std::string guest = dataDir + "/" + kGuestFileName;
    ASSERT_TRUE(Engine::Files::WriteAllBytes(guest, text));
    // Asks the popup manager anew each time. A retry closes one popup and opens another, so a
    // pointer kept from before the retry must not be used after it.
    auto damagedPopup = [] { return PopupManager::Instance()->GetPopup<DamagedGamePopup>(); };
    Boot();
    ASSERT_TRUE(runtime->RunUntil([&] { return damagedPopup() != nullptr; }, 5.0));
    // The general load error must not show as well; the two popups stand for different faults and
    // offer different ways out.
    EXPECT_FALSE(PopupManager::Instance()->HasPopup<MessageBoxPopup>());
    EXPECT_TRUE(damagedPopup()->acceptButton->gameObject().activeSelf());

    // Retry reads the same bytes and asks again; nothing is written meanwhile.
    ASSERT_TRUE(damagedPopup()->closeButton->Press());
    runtime->RunFor(2.0);
    ASSERT_NE(damagedPopup(), nullptr);
    EXPECT_EQ(Stored(), text);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(LanguagePanelShown());

    ASSERT_TRUE(damagedPopup()->acceptButton->Press());
    ASSERT_TRUE(runtime->RunUntil([&] { return LanguagePanelShown(); }, 5.0));
    std::vector<std::string> kept;
    // The kept file's name is the guest name followed by ".damaged-" and an ending that the test
    // leaves open, so the folder is searched for the known part only.
    for (const std::string& path : Engine::Files::List(dataDir))
        if (path.find("/" + std::string(kGuestFileName) + ".damaged-") != std::string::npos)
            kept.push_back(path);
    ASSERT_EQ(kept.size(), 1u);
    // Moved, not rewritten: the copy holds the same shifted bytes, and the guest name is free for
    // the new game.
    EXPECT_EQ(Engine::Files::ReadAllBytes(kept[0]), text);
    EXPECT_FALSE(Engine::Files::Exists(guest));
    // Asking for a new game does not store one yet; the language panel still waits for a choice.
    EXPECT_EQ(saves, 0);
}

// The game services' cloud cannot keep a damaged game beside a new one: the player is told it is
// damaged and offered the retry only.
TEST_F(StartupTest, ADamagedCloudGameIsOfferedTheRetryOnly) {
    Engine::StoredSettings::SetInt(Preloader::authModeKey, 1);
    const std::vector<std::uint8_t> damaged{'n', 'o', 't', ' ', 'a', ' ', 'g', 'a', 'm', 'e'};
    // Goes under the signed-in name, which is where a start with auth mode 1 looks. A guest's
    // start would not meet this file.
    ASSERT_TRUE(PlatformServices::SavedGames::Put(kSignedInFileName, damaged));
    auto damagedPopup = [] { return PopupManager::Instance()->GetPopup<DamagedGamePopup>(); };
    Boot();
    ASSERT_TRUE(runtime->RunUntil([&] { return damagedPopup() != nullptr; }, 5.0));
    // The accept button is the one that starts a new game, so it is hidden here, and the caption
    // that offers a new game gives way to the one for a retry alone.
    EXPECT_FALSE(damagedPopup()->acceptButton->gameObject().activeSelf());
    EXPECT_FALSE(damagedPopup()->newGameCaption->activeSelf());
    EXPECT_TRUE(damagedPopup()->retryOnlyCaption->activeSelf());

    ASSERT_TRUE(damagedPopup()->closeButton->Press());
    runtime->RunFor(2.0);
    ASSERT_NE(damagedPopup(), nullptr);
    // The retry has read the cloud's copy again by now; it must still hold the same bytes.
    EXPECT_EQ(PlatformServices::SavedGames::Stored(kSignedInFileName), damaged);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(LanguagePanelShown());
}

TEST_F(StartupTest, FailedSignInsAreRetriedAfterAGrowingPause) {
    Engine::LogCapture log;
    TesmaroSystem::StandaloneLogin* login = nullptr;
    // The login is changed inside the hook because it exists only once the scene is built, and the
    // first attempt must already fail.
    Boot([&] {
        login = Engine::FindObjectOfType<TesmaroSystem::StandaloneLogin>();
        login->artificialErrorChance = 1.0f;  // every attempt fails
    });
    ASSERT_NE(login, nullptr);
    const double start = Engine::Time::timeAsDouble();
    auto failures = [&] {
        return log.Count("Could not log in to identity system: Artificial error");
    };
    std::vector<double> at;
    // The six pauses add up to 61 s and seven attempts each add the login's delay. The seventh
    // failure therefore falls within the 70 s as long as that delay stays below about 1.3 s, and
    // the eighth, another 30 s later, falls outside.
    while (Engine::Time::timeAsDouble() - start < 70.0) {
        // Counting around single frames dates each failure to the frame in which it was logged,
        // which is fine enough for the tolerance of 0.1 s below.
        const int before = failures();
        Frames(1);
        if (failures() > before)
            at.push_back(Engine::Time::timeAsDouble() - start);
    }
    // Each attempt takes the login's delay; the pauses between them are 1, 2, 4, 8, 16, 30 s.
    const double delay = login->artificialDelay;
    // The pause doubles up to 16 s; the next doubling would give 32, but it is held at 30.
    const std::vector<double> pauses = {1, 2, 4, 8, 16, 30};
    ASSERT_EQ(at.size(), pauses.size() + 1);
    for (std::size_t i = 0; i < pauses.size(); ++i)
        EXPECT_NEAR(at[i + 1] - at[i], pauses[i] + delay, 0.1) << "pause " << i;
    EXPECT_EQ(Preloader::me->SignInRetryDelay(), Preloader::kLongestRetryDelay);
    EXPECT_EQ(saves, 0);

    // A success after the failures loads as usual.
    login->artificialErrorChance = -1.0f;
    // The change does not cut short the pause already running. Up to 30 s may pass before the next
    // attempt, hence a limit of 40 s.
    ASSERT_TRUE(runtime->RunUntil([&] { return LanguagePanelShown(); }, 40.0));
    // A success puts the pause back to its first value, so a later failure would not begin with a
    // long wait.
    EXPECT_EQ(Preloader::me->SignInRetryDelay(), Preloader::kFirstRetryDelay);
}

TEST_F(StartupTest, ThePreviousVersionsDataMigratesAndTheLanguageChoiceGoesOn) {
    Engine::StoredSettings::SetString(SavedData::KEY_FIRST_RUN, "no");
    Engine::StoredSettings::SetInt("dragonSoulsValue", 120);
    // The level key is a prefix followed by the character's identifier, so this stores level 2 for
    // character 3.
    Engine::StoredSettings::SetInt(std::string(SavedData::KEY_CHAMPION_LEVEL) + "3", 2);
    Engine::LogCapture log;
    Boot();
    ASSERT_TRUE(runtime->RunUntil([&] { return LanguagePanelShown(); }, 10.0));
    EXPECT_TRUE(Preloader::me->playedPreviousVersion);
    EXPECT_TRUE(log.Contains("You played QMZ1 before, loading..."));
    EXPECT_EQ(Game().dragonSouls, 120);
    EXPECT_EQ(Game().GetCharacterLevel(3), 2);
    // The old data's "no" is not carried over: the migrated game still counts as a first run,
    // which is why the language panel is shown.
    EXPECT_TRUE(Game().firstRun);
    // So far the migrated game lives in memory only. The language choice below brings the one
    // save.
    EXPECT_EQ(saves, 0);

    auto* spanish = Preloader::me->languagePanel->transform().Find("SpanishButton");
    ASSERT_NE(spanish, nullptr);
    ASSERT_TRUE(spanish->gameObject().GetComponent<Engine::Button>()->Press());
    EXPECT_TRUE(log.Contains("NO True"));
    ASSERT_TRUE(RunUntilScene("Logo", 1.0));
    runtime->RunFor(0.5);
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(Stored().has_value());

    // The next run finds the migrated game, in the chosen language, and goes straight on.
    RestartGame();
    // The restart needs the scenes registered anew before Boot can load index 0. No old values are
    // set again, so the 120 gems must come from the migrated save.
    RegisterGameScenes();
    saves = 0;
    Boot();
    ASSERT_TRUE(RunUntilScene("Logo", 10.0));
    EXPECT_EQ(Game().dragonSouls, 120);
    EXPECT_EQ(Game().language, "es");
    EXPECT_EQ(Localization::CurrentLanguage(), "es");
}

TEST_F(StartupTest, ChoosingALanguageKeepsItInTheSavedGame) {
    Boot();
    ASSERT_TRUE(runtime->RunUntil([&] { return LanguagePanelShown(); }, 5.0));
    auto* spanish = Preloader::me->languagePanel->transform().Find("SpanishButton");
    ASSERT_NE(spanish, nullptr);
    ASSERT_TRUE(spanish->gameObject().GetComponent<Engine::Button>()->Press());
    // The checks follow the press with no frame between, so the language in use and the one in the
    // game's data change together, within the press itself.
    EXPECT_EQ(Localization::CurrentLanguage(), "es");
    EXPECT_EQ(Game().language, "es");
    EXPECT_TRUE(Preloader::me->serviceSelection);
    EXPECT_FALSE(LanguagePanelShown());
}

}  // namespace
