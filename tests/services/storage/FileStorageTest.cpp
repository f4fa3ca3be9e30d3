/*
 * Drives the two local-file back ends against real files in the fixture's data directory and
 * checks both the answers they give and the bytes they leave on disk. A back end is made for a
 * Kind, asked to save or load, and its answer is read as one line of text, either returned by
 * SaveNow or LoadNow or collected in the fixture's answers. The last test forks a writer that
 * saves without end and loads what it leaves behind when killed.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "services/storage/StandaloneEncryptedStorage.h"
#include "services/storage/StandaloneStorage.h"
#include "tests/services/storage/StorageFixture.h"

namespace {

using namespace StorageTestSupport;
using TesmaroSystem::PlatformStorage;
using TesmaroSystem::RecordType;
using TesmaroSystem::StandaloneEncryptedStorage;
using TesmaroSystem::StandaloneStorage;
using Lines = std::vector<std::string>;

const RecordType kFoo = RecordType::Of<FooPlayerData>();

enum class Kind { Plain, Shifted };

// What only the local files do; what every back end does is in StorageBackEndTest.
class FileStorageTest : public StorageFixture {
protected:
    PlatformStorage* Make(Kind kind, const std::string& fileName = "game.xml") {
        if (kind == Kind::Plain)
            return MakeStorage<StandaloneStorage>(fileName);
        return MakeStorage<StandaloneEncryptedStorage>(fileName);
    }
    std::string PathOf(const std::string& fileName) const { return dataDir + "/" + fileName; }
};

class BothFileStorages : public FileStorageTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(BothFileStorages, ReadAndWriteErrorsAreReportedAndLeaveTheStoreAsItWas) {
    PlatformStorage* storage = Make(GetParam(), "folder");
    // A directory takes the file's place, so opening it for reading and replacing it by a file
    // both fail; it must still be there afterwards.
    ASSERT_TRUE(Engine::Files::CreateDirectory(PathOf("folder")));
    EXPECT_EQ(LoadNow(storage), "loadfail:File load error");
    EXPECT_EQ(SaveNow(storage, "abc"), "savefail:File save error");
    EXPECT_TRUE(Engine::Files::DirectoryExists(PathOf("folder")));
}

INSTANTIATE_TEST_SUITE_P(FileStorage, BothFileStorages,
                         ::testing::Values(Kind::Plain, Kind::Shifted), [](const auto& info) {
                             return info.param == Kind::Plain ? "Plain" : "Shifted";
                         });

TEST_F(FileStorageTest, PlainFileHoldsTheDocumentAndAnswersAfterItsDelay) {
    auto* storage = static_cast<StandaloneStorage*>(Make(Kind::Plain));
    storage->artificialDelay = 0.5f;
    EXPECT_EQ(storage->Path(), Engine::Application::persistentDataPath() + "/game.xml");
    storage->Save(Foo("abc"));
    // The clock stands at 0.45 s, short of the 0.5 s delay; the next 0.1 s takes it to 0.55 s,
    // when the answer is due.
    runtime->RunFor(0.45);
    EXPECT_TRUE(answers.lines.empty());
    runtime->RunFor(0.1);
    EXPECT_EQ(answers.lines, (Lines{"saved"}));
    auto onDisk = Engine::Files::ReadAllBytes(PathOf("game.xml"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(std::vector<std::uint8_t>(onDisk->begin(), onDisk->end()), FooBytes("abc"));

    Engine::LogCapture log;
    storage->ShowSavedGames();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ShowSavedGames not implemented"));
}

TEST_F(FileStorageTest, ShiftedFileAnswersInsideTheCallAndHoldsEveryByteShifted) {
    auto* storage = static_cast<StandaloneEncryptedStorage*>(Make(Kind::Shifted));
    EXPECT_EQ(storage->byteShift, 7);
    storage->Save(Foo("abc"));
    // The engine is not run between these calls and the check, so both answers must already have
    // come from inside Save and Load.
    storage->Load(kFoo);
    EXPECT_EQ(answers.lines, (Lines{"saved", "load:abc"}));

    const auto plain = FooBytes("abc");
    auto onDisk = Engine::Files::ReadAllBytes(PathOf("game.xml"));
    ASSERT_TRUE(onDisk);
    ASSERT_EQ(onDisk->size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(static_cast<std::uint8_t>((*onDisk)[i]), static_cast<std::uint8_t>(plain[i] + 7));

    // Amounts wrap around modulo 256, and a file reads back only with its own amount.
    storage->byteShift = 250;
    // With an amount of 250 a 'w' (119) becomes 369 and is stored as 369 - 256 = 113.
    storage->Save(Foo("wrapped"));
    storage->Load(kFoo);
    EXPECT_EQ(answers.lines.back(), "load:wrapped");
    storage->byteShift = 7;
    // Bytes written with 250 and read with 7 come back 243 too high, so the text is no document.
    // rfind with position 0 matches only at the start, which leaves the rest of the message free.
    storage->Load(kFoo);
    EXPECT_EQ(answers.lines.back().rfind("loadfail:", 0), 0u) << answers.lines.back();
}

TEST_F(FileStorageTest, APlainAndAShiftedFileCannotBeReadByTheOtherBackEnd) {
    PlatformStorage* plain = Make(Kind::Plain, "plain.xml");
    PlatformStorage* shifted = Make(Kind::Shifted, "shifted.xml");
    ASSERT_EQ(SaveNow(plain, "abc"), "saved");
    ASSERT_EQ(SaveNow(shifted, "abc"), "saved");
    // Changing the name on the storage, not on disk, points each back end at the file the other
    // one wrote.
    plain->fileName = "shifted.xml";
    shifted->fileName = "plain.xml";
    EXPECT_EQ(LoadNow(plain).rfind("loadfail:", 0), 0u);
    EXPECT_EQ(LoadNow(shifted).rfind("loadfail:", 0), 0u);
    EXPECT_TRUE(Engine::Files::Exists(PathOf("plain.xml")));
}

// A child process saves in a loop and is killed at a random moment after its first save;
// whatever it left behind must load. Real time is used here on purpose: the kill has to land in
// the middle of real writes.
TEST_F(FileStorageTest, AProcessKilledWhileSavingNeverLeavesAFileThatFailsToLoad) {
    std::mt19937 rng(20240613u);
    for (int round = 0; round < 40; ++round) {
        const Kind kind = round % 2 == 0 ? Kind::Plain : Kind::Shifted;
        const std::string fileName = kind == Kind::Plain ? "plain.xml" : "shifted.xml";
        const std::uint32_t seed = rng();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child has its own copy of this engine: save bigger and smaller games forever.
            ::close(ready[0]);
            Engine::Log::SetConsoleEnabled(false);
            PlatformStorage* storage = Make(kind, fileName);
            // One byte goes down the pipe for each reported save; the parent needs the first to
            // know that a complete file exists.
            storage->OnGameSaveSuccess.Add([fd = ready[1]] {
                const char saved = 1;
                [[maybe_unused]] auto n = ::write(fd, &saved, 1);
            });
            std::mt19937 sizes(seed);
            for (int i = 0;; ++i) {
                // Texts run from 1000 to 60999 'x', so a save may be shorter than the one before
                // it, and the closing '#' shows whether the end of a text survived. The loop has
                // no exit, which keeps the child out of the parent's checks.
                storage->Save(
                    Foo(std::string(1000 + sizes() % 60000, 'x') + "#" + std::to_string(i)));
                runtime->Tick();
            }
        }
        ::close(ready[1]);
        pollfd first{ready[0], POLLIN, 0};
        ASSERT_EQ(::poll(&first, 1, 10000), 1) << "the child never saved";
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the load, so that it no longer writes to the directory.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ready[0]);

        PlatformStorage* storage = Make(kind, fileName);
        const std::string answer = LoadNow(storage);
        ASSERT_EQ(answer.rfind("load:x", 0), 0u)
            << "round " << round << ": " << answer.substr(0, 80);
        EXPECT_NE(answer.find('#'), std::string::npos);
    }
}

}  // namespace
