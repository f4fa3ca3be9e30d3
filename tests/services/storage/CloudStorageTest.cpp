/*
 * Checks how cloud storage chooses a saved game, holds back saves during a pause and reports
 * failures. Each test works on a fresh manager and storage, steers the simulated saved-games
 * service through stored games and forced failures, and reads the answers as short strings.
 * Connection changes are sent through the manager, because they are what ends a pause and releases
 * a parked save. The other platform's storage and the screenshot are covered at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/SavedGames.h"
#include "services/identity/IdentityManager.h"
#include "services/storage/NativeGameCenterStorage.h"
#include "services/storage/NativeGooglePlayStorage.h"
#include "tests/services/storage/StorageFixture.h"

namespace {

using namespace StorageTestSupport;
using PlatformServices::SavedGames;
using PlatformServices::SavedGamesOperation;
using TesmaroSystem::IdentityManager;
using TesmaroSystem::LoginStatus;
using TesmaroSystem::NativeGameCenterStorage;
using TesmaroSystem::NativeGooglePlayStorage;
using Lines = std::vector<std::string>;

// What only the cloud saved games do; what every back end does is in StorageBackEndTest.
class CloudStorageTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        MakeObjects();
    }
    // Kept apart from SetUp because a restart destroys these objects, so a test that restarts
    // calls this again. Old answers are dropped too, which makes Answer(0) the first one of the
    // new run.
    void MakeObjects() {
        answers = StorageAnswers();
        manager = Engine::GameObject::Create("IdentityManager")->AddComponent<IdentityManager>();
        storage = MakeStorage<NativeGooglePlayStorage>("cloud.xml");
    }
    // Gives "missing" when no game has this title, which differs from a stored game with an empty
    // text.
    static std::string StoredText(const std::string& title) {
        auto bytes = SavedGames::Stored(title);
        return bytes ? FieldC(*bytes) : "missing";
    }

    Engine::LogCapture log;
    IdentityManager* manager = nullptr;
    NativeGooglePlayStorage* storage = nullptr;
};

TEST_F(CloudStorageTest, LoadReadsTheFirstListedSavedGame) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string answer;
        // Null means that no log line is checked for this case.
        const char* logged;
    };
    const Case cases[] = {
        {"list fails",
         [] { SavedGames::SetFailure(SavedGamesOperation::List, "Not signed in (code 4)"); },
         "loadfail:Not signed in (code 4)", nullptr},
        {"no saved game", [] {}, "empty", nullptr},
        {"open fails",
         [] {
             SavedGames::Put("cloud.xml", FooBytes("x"));
             SavedGames::SetFailure(SavedGamesOperation::Open, "Conflict");
         },
         "loadfail:Conflict", "Open Snapshots Failed: Conflict"},
        {"read fails",
         [] {
             SavedGames::Put("cloud.xml", FooBytes("x"));
             SavedGames::SetFailure(SavedGamesOperation::Read, "Read error");
         },
         "loadfail:Read error", "We have snapshot, reading data..."},
        {"zero bytes", [] { SavedGames::Put("cloud.xml", {}); }, "empty",
         "We have snapshot, reading data..."},
        {"stored game",
         [] {
             // Neither title is the storage's own cloud.xml, and "b" is put first, yet "a" is
             // loaded. The choice follows the service's list, not the file name or the order of
             // the puts.
             SavedGames::Put("b", FooBytes("second"));
             SavedGames::Put("a", FooBytes("first"));
         },
         "load:first", "We have snapshot, reading data..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Saved games outlive a restart, so a game left by one case would be found by the next.
        // The new objects are made only once the folder is gone.
        std::filesystem::remove_all(SavedGames::Folder());
        MakeObjects();
        log.Clear();
        c.arrange();
        EXPECT_EQ(LoadNow(storage), c.answer);
        if (c.logged != nullptr) {
            EXPECT_TRUE(HasLine(log, Engine::LogLevel::Info, c.logged));
        }
        // Every outcome, failure included, has to clear the loading state.
        EXPECT_FALSE(storage->IsLoading());
    }
}

TEST_F(CloudStorageTest, ASavedGameIsWrittenWhereTheLoadReadsIt) {
    EXPECT_EQ(SaveNow(storage, "abc"), "saved");
    // With no saved game in the list, the save creates one under the storage's own file name.
    EXPECT_EQ(SavedGames::Titles(), (Lines{"cloud.xml"}));
    EXPECT_EQ(LoadNow(storage), "load:abc");

    // An existing saved game of another title is the one both use.
    SavedGames::Put("another", FooBytes("old"));
    // "another" is now listed ahead of cloud.xml, so both the save and the load use it, and
    // cloud.xml keeps "abc".
    EXPECT_EQ(SaveNow(storage, "new"), "saved");
    EXPECT_EQ(StoredText("another"), "new");
    EXPECT_EQ(StoredText("cloud.xml"), "abc");
    EXPECT_EQ(LoadNow(storage), "load:new");
}

TEST_F(CloudStorageTest, WhilePausedASaveIsParkedAndWrittenAtTheNextConnection) {
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);  // a resume changes nothing
    EXPECT_TRUE(storage->WasPaused());
    storage->Save(Foo("parked"));
    Frames(10);
    EXPECT_TRUE(storage->ThereIsPendingDataToSave());
    EXPECT_EQ(SavedGames::Asked().commits, 0);
    EXPECT_TRUE(answers.lines.empty());

    // The connection, not the resume, clears the paused state and sends the parked save on its
    // way.
    manager->OnConnectionChange(LoginStatus::Connected);
    EXPECT_FALSE(storage->WasPaused());
    EXPECT_FALSE(storage->ThereIsPendingDataToSave());
    EXPECT_EQ(Answer(0), "saved");
    EXPECT_EQ(StoredText("cloud.xml"), "parked");
}

TEST_F(CloudStorageTest, SavesParkedPastTheirTimeOutAreStillWrittenButNotReported) {
    Engine::Application::SetPaused(true);
    storage->Save(Foo("first"));
    storage->Save(Foo("second"));
    // The time-outs run one after the other, the second save's starting when the first ends; the
    // extra second lets the later one pass.
    runtime->RunFor(2 * kTimeout + 1);
    // The first ends silently and starts the second, whose time-out is the one reported.
    EXPECT_EQ(answers.lines, (Lines{"savefail:Save timeout"}));

    manager->OnConnectionChange(LoginStatus::Connected);
    Frames(5);
    // The later save replaces the parked data, so "second" is what gets written. Its time-out was
    // already reported, so no "saved" follows.
    EXPECT_EQ(StoredText("cloud.xml"), "second");
    EXPECT_EQ(answers.lines, (Lines{"savefail:Save timeout"}));
}

TEST_F(CloudStorageTest, ADisconnectionEndsThePauseWithoutWriting) {
    manager->OnConnectionChange(LoginStatus::Connected);
    Engine::Application::SetPaused(true);
    storage->Save(Foo("parked"));
    manager->OnConnectionChange(LoginStatus::Disconnected);
    // Either connection change ends the pause, but only Connected writes what was parked.
    EXPECT_FALSE(storage->WasPaused());
    Frames(5);
    EXPECT_EQ(SavedGames::Asked().commits, 0);
}

TEST_F(CloudStorageTest, ThePickerIsTitledSavesAndItsFailureFailsASave) {
    storage->ShowSavedGames();
    Frames(2);
    EXPECT_EQ(SavedGames::Asked().pickerTitles, (Lines{"Saves"}));
    EXPECT_TRUE(answers.lines.empty());  // its success acts only while a save runs

    SavedGames::SetFailure(SavedGamesOperation::Picker, "Picker closed");
    storage->ShowSavedGames();
    // No save was started here; a picker failure is reported as a failed save all the same.
    EXPECT_EQ(Answer(0), "savefail:Picker closed");
}

TEST_F(CloudStorageTest, TheOtherPlatformsStorageNeverAnswers) {
    auto* stub = MakeStorage<NativeGameCenterStorage>("cloud.xml");
    // The answers come from the storage's time-outs, since this back end gives none itself.
    EXPECT_EQ(LoadNow(stub), "loadfail:Load timeout");
    EXPECT_TRUE(HasLine(log, Engine::LogLevel::Info, "it subcribes to HandleActionSavesFetched"));
    EXPECT_EQ(SaveNow(stub, "x"), "savefail:Save timeout");
    stub->ShowSavedGames();
    EXPECT_TRUE(HasLine(log, Engine::LogLevel::Warning,
                        "ShowSavedGames called. GameCenter has no saved games GUI."));
}

TEST_F(CloudStorageTest, TheScreenShotIsTheScreensCornerInRgb) {
    const auto shot = storage->MakeScreenShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 5);
    EXPECT_EQ(shot->height(), 5);
    EXPECT_EQ(shot->format(), Engine::TextureFormat::RGB24);
    // The pixels are applied once for the whole texture, not one at a time.
    EXPECT_EQ(shot->applyCount(), 1);
    for (const auto& pixel : shot->GetPixels())
        EXPECT_EQ(pixel, Engine::Color::Black());  // the headless screen is black
}

}  // namespace
