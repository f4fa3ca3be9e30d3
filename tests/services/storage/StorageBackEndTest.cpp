/*
 * Runs one set of save and load cases against three storage back ends, two that keep a local file
 * and one that uses the saved-games service. A traits template supplies what differs: the file
 * name, direct access to the stored bytes, ways to make writes fail and the expected answer for
 * zero bytes. The typed fixture builds the back end from these traits, and the cases compare the
 * recorded answer lines with the expected text. Objects a back end depends on must be made before
 * it, and a restart calls for building them all again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/SavedGames.h"
#include "services/identity/IdentityManager.h"
#include "services/storage/NativeGooglePlayStorage.h"
#include "services/storage/StandaloneEncryptedStorage.h"
#include "services/storage/StandaloneStorage.h"
#include "tests/services/storage/StorageFixture.h"

namespace {

using namespace StorageTestSupport;
using PlatformServices::SavedGames;
using PlatformServices::SavedGamesOperation;
using TesmaroSystem::IdentityManager;
using TesmaroSystem::NativeGooglePlayStorage;
using TesmaroSystem::StandaloneEncryptedStorage;
using TesmaroSystem::StandaloneStorage;

// Makes the back end's writes fail (or work again), and the error it then reports.
struct WriteFailure {
    // The text expected after "savefail:", compared exactly.
    const char* error;
    // Called with true before the write that should fail and with false afterwards.
    std::function<void(bool)> set;
};

// What differs between the back ends in the cases below.
template <typename T>
struct BackEnd;

struct FileBackEnd {
    static constexpr const char* kFileName = "game.xml";
    // Zero bytes on disk are a stored game without a record.
    static constexpr const char* kZeroBytesAnswer = "load:null";

    static void MakeNeighbours() {}
    static std::string Path() {
        return Engine::Application::persistentDataPath() + "/" + kFileName;
    }
    // A fatal assertion needs a function returning void, and on failure it leaves only this
    // helper, not the test that called it.
    static void StoreZeroBytes() { ASSERT_TRUE(Engine::Files::WriteAllBytes(Path(), "")); }
    static std::optional<std::string> Stored() { return Engine::Files::ReadAllBytes(Path()); }
    static std::vector<WriteFailure> WriteFailures() {
        // A write cut short before the file is replaced.
        return {{"File save error", [](bool on) { Engine::Files::SetFailBeforeRename(on); }}};
    }
};

template <>
struct BackEnd<StandaloneStorage> : FileBackEnd {
    static constexpr const char* kName = "PlainFile";
};

template <>
struct BackEnd<StandaloneEncryptedStorage> : FileBackEnd {
    static constexpr const char* kName = "ShiftedFile";
};

template <>
struct BackEnd<NativeGooglePlayStorage> {
    static constexpr const char* kName = "Cloud";
    static constexpr const char* kFileName = "cloud.xml";
    // Zero stored bytes read as nothing stored.
    static constexpr const char* kZeroBytesAnswer = "empty";

    // The cloud storage listens to the identity manager.
    static void MakeNeighbours() {
        Engine::GameObject::Create("IdentityManager")->AddComponent<IdentityManager>();
    }
    // Goes to the service directly, past the storage class, so the test controls the exact bytes
    // that the next load finds.
    static void StoreZeroBytes() { ASSERT_TRUE(SavedGames::Put(kFileName, {})); }
    static std::optional<std::vector<std::uint8_t>> Stored() {
        return SavedGames::Stored(kFileName);
    }
    static std::vector<WriteFailure> WriteFailures() {
        // The inner lambda copies `operation` and `error`, since it is called after this function
        // has returned. Passing `std::nullopt` clears the failure again. The injected text is also
        // the text the storage is expected to report.
        auto failing = [](SavedGamesOperation operation, const char* error) {
            return WriteFailure{error, [operation, error](bool on) {
                                    SavedGames::SetFailure(
                                        operation,
                                        on ? std::optional<std::string>(error) : std::nullopt);
                                }};
        };
        return {failing(SavedGamesOperation::List, "Network error"),
                failing(SavedGamesOperation::Open, "Snapshot locked"),
                failing(SavedGamesOperation::Commit, "Quota exceeded")};
    }
};

// What every back end of the saved game does alike: the two local files and the cloud. What
// only one does is in FileStorageTest and CloudStorageTest.
template <typename T>
class StorageBackEndTest : public StorageFixture {
protected:
    using Traits = BackEnd<T>;

    void SetUp() override {
        StorageFixture::SetUp();
        MakeObjects();
    }
    // The failure switches are static and not part of the fixture, so they are turned off here in
    // case a test ended with one still on.
    void TearDown() override {
        for (const WriteFailure& failure : Traits::WriteFailures())
            failure.set(false);
        StorageFixture::TearDown();
    }
    // The back end and what it needs, made anew (also after a restart).
    void MakeObjects() {
        // Assigning empties the recorded lines but keeps the object at its address, which the
        // attached listeners hold.
        answers = StorageAnswers();
        Traits::MakeNeighbours();
        storage = MakeStorage<T>(Traits::kFileName);
    }

    T* storage = nullptr;
};

// GoogleTest puts this name in place of the type's index, giving for example
// `StorageBackEndTest/PlainFile.ASavedGameSurvivesARestart`.
struct BackEndNames {
    template <typename T>
    static std::string GetName(int) {
        return BackEnd<T>::kName;
    }
};

using BackEnds =
    ::testing::Types<StandaloneStorage, StandaloneEncryptedStorage, NativeGooglePlayStorage>;
TYPED_TEST_SUITE(StorageBackEndTest, BackEnds, BackEndNames);

TYPED_TEST(StorageBackEndTest, SaveThenLoadGivesTheRecordBack) {
    EXPECT_EQ(this->SaveNow(this->storage, "abc"), "saved");
    EXPECT_EQ(this->LoadNow(this->storage), "load:abc");
    // An empty text is still a record: it must come back as "load:", distinct from "load:null" for
    // no record and "empty" for nothing stored.
    EXPECT_EQ(this->SaveNow(this->storage, ""), "saved");
    EXPECT_EQ(this->LoadNow(this->storage), "load:");
}

TYPED_TEST(StorageBackEndTest, NothingStoredIsEmptyAndZeroStoredBytesAnswerAsTheBackEndReadsThem) {
    using Traits = typename TestFixture::Traits;
    // This load must come first, while nothing has been stored yet. Afterwards the file back ends
    // answer "load:null" and the cloud "empty".
    EXPECT_EQ(this->LoadNow(this->storage), "empty");
    Traits::StoreZeroBytes();
    EXPECT_EQ(this->LoadNow(this->storage), Traits::kZeroBytesAnswer);
}

TYPED_TEST(StorageBackEndTest, AFailedWriteIsReportedAndLeavesTheStoredGameAsItWas) {
    using Traits = typename TestFixture::Traits;
    ASSERT_EQ(this->SaveNow(this->storage, "old"), "saved");
    // The raw bytes are kept for comparison, because a load alone would not show a change that
    // still reads as "old".
    const auto stored = Traits::Stored();
    ASSERT_TRUE(stored);
    // One round for the files and three for the cloud, which can fail at listing, opening or
    // committing. Each failure is cleared before the next, so that only one is active at a time.
    for (const WriteFailure& failure : Traits::WriteFailures()) {
        SCOPED_TRACE(failure.error);
        failure.set(true);
        EXPECT_EQ(this->SaveNow(this->storage, "new"), std::string("savefail:") + failure.error);
        failure.set(false);
        EXPECT_EQ(Traits::Stored(), stored);
    }
    EXPECT_EQ(this->LoadNow(this->storage), "load:old");
}

TYPED_TEST(StorageBackEndTest, ASavedGameSurvivesARestart) {
    EXPECT_EQ(this->SaveNow(this->storage, "kept"), "saved");
    // `MakeObjects` has to follow the restart, since it points `storage` at a new back end. The
    // "kept" text can then come only from what was stored, not from the earlier object's memory.
    this->Restart();
    this->MakeObjects();
    EXPECT_EQ(this->LoadNow(this->storage), "load:kept");
}

}  // namespace
