#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/SavedGames.h"
#include "services/identity/IdentityManager.h"
#include "services/storage/NativeGameCenterStorage.h"
#include "services/storage/NativeGooglePlayStorage.h"
#include "support/EngineFixture.h"
#include "tests/services/storage/StorageTestSupport.h"

namespace {

using namespace StorageTestSupport;
using PlatformServices::SavedGames;
using PlatformServices::SavedGamesOperation;
using TesmaroSystem::IdentityManager;
using TesmaroSystem::LoginStatus;
using TesmaroSystem::NativeGameCenterStorage;
using TesmaroSystem::NativeGooglePlayStorage;
using TesmaroSystem::PlatformStorage;
using TesmaroSystem::RecordType;
using Lines = std::vector<std::string>;

const RecordType kFoo = RecordType::Of<FooPlayerData>();
constexpr float kTimeout = 5.0f;

class CloudStorageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MakeObjects();
    }
    void MakeObjects() {
        answers = StorageAnswers();
        manager = Engine::GameObject::Create("IdentityManager")->AddComponent<IdentityManager>();
        storage = Make<NativeGooglePlayStorage>();
    }
    template <typename T>
    T* Make() {
        T* made = Engine::GameObject::Create("Services")->AddComponent<T>();
        made->fileName = "cloud.xml";
        made->timeout = kTimeout;
        answers.Attach(*made);
        return made;
    }
    // Frames until an answer comes after the first `before` ones; the answer.
    std::string Answer(std::size_t before) {
        runtime->RunUntil([&] { return answers.lines.size() > before; }, 2 * kTimeout);
        return answers.lines.size() > before ? answers.lines.back() : "no answer";
    }
    std::string LoadNow(PlatformStorage* target) {
        const std::size_t before = answers.lines.size();
        target->Load(kFoo);
        return Answer(before);
    }
    std::string SaveNow(PlatformStorage* target, const std::string& text) {
        const std::size_t before = answers.lines.size();
        target->Save(Foo(text));
        return Answer(before);
    }
    static std::string StoredText(const std::string& title) {
        auto bytes = SavedGames::Stored(title);
        return bytes ? FieldC(*bytes) : "missing";
    }

    Engine::LogCapture log;
    StorageAnswers answers;
    IdentityManager* manager = nullptr;
    NativeGooglePlayStorage* storage = nullptr;
};

TEST_F(CloudStorageTest, LoadReadsTheFirstListedSavedGame) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string answer;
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
             SavedGames::Put("b", FooBytes("second"));
             SavedGames::Put("a", FooBytes("first"));
         },
         "load:first", "We have snapshot, reading data..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        std::filesystem::remove_all(SavedGames::Folder());
        MakeObjects();
        log.Clear();
        c.arrange();
        EXPECT_EQ(LoadNow(storage), c.answer);
        if (c.logged != nullptr) {
            EXPECT_TRUE(HasLine(log, Engine::LogLevel::Info, c.logged));
        }
        EXPECT_FALSE(storage->IsLoading());
    }
}

TEST_F(CloudStorageTest, ASavedGameIsWrittenWhereTheLoadReadsIt) {
    EXPECT_EQ(SaveNow(storage, "abc"), "saved");
    EXPECT_EQ(SavedGames::Titles(), (Lines{"cloud.xml"}));
    EXPECT_EQ(LoadNow(storage), "load:abc");

    // An existing saved game of another title is the one both use.
    SavedGames::Put("another", FooBytes("old"));
    EXPECT_EQ(SaveNow(storage, "new"), "saved");
    EXPECT_EQ(StoredText("another"), "new");
    EXPECT_EQ(StoredText("cloud.xml"), "abc");
    EXPECT_EQ(LoadNow(storage), "load:new");
}

TEST_F(CloudStorageTest, SavedGamesSurviveARestart) {
    EXPECT_EQ(SaveNow(storage, "kept"), "saved");
    Restart();
    MakeObjects();
    EXPECT_EQ(LoadNow(storage), "load:kept");
}

TEST_F(CloudStorageTest, AFailedWriteReportsThePlatformsError) {
    struct Case {
        SavedGamesOperation operation;
        const char* error;
    };
    const Case cases[] = {{SavedGamesOperation::List, "Network error"},
                          {SavedGamesOperation::Open, "Snapshot locked"},
                          {SavedGamesOperation::Commit, "Quota exceeded"}};
    EXPECT_EQ(SaveNow(storage, "before"), "saved");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        SavedGames::SetFailure(c.operation, c.error);
        EXPECT_EQ(SaveNow(storage, "lost"), std::string("savefail:") + c.error);
        SavedGames::SetFailure(c.operation, std::nullopt);
        EXPECT_EQ(StoredText("cloud.xml"), "before");
    }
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
    runtime->RunFor(2 * kTimeout + 1);
    // The first ends silently and starts the second, whose time-out is the one reported.
    EXPECT_EQ(answers.lines, (Lines{"savefail:Save timeout"}));

    manager->OnConnectionChange(LoginStatus::Connected);
    Frames(5);
    EXPECT_EQ(StoredText("cloud.xml"), "second");
    EXPECT_EQ(answers.lines, (Lines{"savefail:Save timeout"}));
}

TEST_F(CloudStorageTest, ADisconnectionEndsThePauseWithoutWriting) {
    manager->OnConnectionChange(LoginStatus::Connected);
    Engine::Application::SetPaused(true);
    storage->Save(Foo("parked"));
    manager->OnConnectionChange(LoginStatus::Disconnected);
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
    EXPECT_EQ(Answer(0), "savefail:Picker closed");
}

TEST_F(CloudStorageTest, TheOtherPlatformsStorageNeverAnswers) {
    auto* stub = Make<NativeGameCenterStorage>();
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
    EXPECT_EQ(shot->applyCount(), 1);
    for (const auto& pixel : shot->GetPixels())
        EXPECT_EQ(pixel, Engine::Color::Black());  // the headless screen is black
}

}  // namespace
