// A save cut short by a crash leaves its temporary file beside the saved game; the next run's
// storage removes it, and nothing else.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "services/storage/StandaloneEncryptedStorage.h"
#include "services/storage/StandaloneStorage.h"
#include "support/EngineFixture.h"
#include "tests/services/storage/StorageTestSupport.h"

namespace {

using namespace StorageTestSupport;
using TesmaroSystem::PlatformStorage;
using TesmaroSystem::RecordType;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

const RecordType kFoo = RecordType::Of<FooPlayerData>();

// The id of a process that has ended (and been reaped).
pid_t EndedProcess() {
    // An ended child keeps its id as a zombie until waitpid collects it, and until then a probe by
    // id would still find it.
    const pid_t child = ::fork();
    // _exit skips the exit handlers and the buffered output that the child inherited from the test
    // runner.
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class LeftoverTempTest : public EngineFixture {
protected:
    void TearDown() override {
        Engine::Files::SetFailBeforeRename(false);
        EngineFixture::TearDown();
    }
    template <typename T>
    T* Make() {
        T* storage = Engine::GameObject::Create("Storage")->AddComponent<T>();
        storage->fileName = "game.xml";
        storage->timeout = 5.0f;
        answers.Attach(*storage);
        return storage;
    }
    void Touch(const std::string& name) const {
        ASSERT_TRUE(Engine::Files::WriteAllBytes(dataDir + "/" + name, "x"));
    }
    // Sorted, because directory_iterator gives entries in no fixed order and the lists are
    // compared as a whole.
    Lines Names() const {
        Lines names;
        for (const auto& entry : fs::directory_iterator(dataDir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // before is the number of answers already there when the request was made. The wait of 10 s is
    // longer than the storage's 5 s timeout, so a request that hangs shows up as its time-out line
    // rather than as "no answer".
    std::string Answer(std::size_t before) {
        runtime->RunUntil([&] { return answers.lines.size() > before; }, 10.0);
        return answers.lines.size() > before ? answers.lines.back() : "no answer";
    }

    StorageAnswers answers;
};

TEST_F(LeftoverTempTest, OnlyThisFilesTemporariesOfProcessesThatAreGoneAreRemoved) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string self = std::to_string(::getpid());
    const std::string running = std::to_string(::getppid());
    // Files under this process's own id are expected to go as well, although it is still running.
    const Lines removed{".game.xml.tmp-" + ended + "-0", ".game.xml.tmp-" + ended + "-17",
                        ".game.xml.tmp-" + self + "-3"};
    const Lines kept{
        "game.xml",
        ".game.xml.tmp-" + running + "-1",  // its writer may be at work
        ".other.xml.tmp-" + ended + "-1",   // another file's
        "game.xml.tmp-" + ended + "-1",     // not the pattern
        ".game.xml.tmp-" + ended + "-1.bak",
        ".game.xml.tmp-" + ended,
        ".game.xml.tmp-x-1",
        ".game.xml.tmp-",
    };
    for (const Lines* names : {&removed, &kept})
        for (const std::string& name : *names)
            Touch(name);
    // Its name fits the pattern in full, so only its being a folder keeps it; the count below
    // stays at 3, two of the ended process and one of this one.
    fs::create_directory(dataDir + "/.game.xml.tmp-" + ended + "-5");  // a folder: left alone

    EXPECT_EQ(Engine::Files::RemoveLeftoverTemporaries(dataDir + "/game.xml"), 3);
    Lines expected = kept;
    expected.push_back(".game.xml.tmp-" + ended + "-5");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
}

// Carries the back end's type as a parameter. The tests' base class then depends on that type, so
// inherited members are reached through this->.
template <typename T>
class LeftoverTempBackEnd : public LeftoverTempTest {};
using FileBackEnds =
    ::testing::Types<TesmaroSystem::StandaloneStorage, TesmaroSystem::StandaloneEncryptedStorage>;
TYPED_TEST_SUITE(LeftoverTempBackEnd, FileBackEnds);

TYPED_TEST(LeftoverTempBackEnd, TheNextRunsFirstRequestRemovesWhatACrashedSaveLeft) {
    PlatformStorage* storage = this->template Make<TypeParam>();
    storage->Save(Foo("kept"));
    ASSERT_EQ(this->Answer(0), "saved");

    // A process that dies between writing its temporary file and putting it in place.
    const pid_t child = ::fork();
    if (child == 0) {
        // Set after the fork, so only the child's copy of the switch changes and the parent's
        // stays off. The child exits without running the engine, so the temporary must be written
        // inside Save.
        Engine::Files::SetFailBeforeRename(true);
        storage->Save(Foo("lost"));
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    const auto leftovers = [this] {
        const Lines names = this->Names();
        return std::count_if(names.begin(), names.end(), [](const std::string& name) {
            return name.starts_with(".game.xml.tmp-");
        });
    };
    // Without a leftover at this point the last check would prove nothing.
    ASSERT_EQ(leftovers(), 1);

    this->Restart();
    // Fresh answers make Answer(0) wait for the new storage's first line.
    this->answers = StorageAnswers();
    storage = this->template Make<TypeParam>();
    storage->Load(kFoo);
    EXPECT_EQ(this->Answer(0), "load:kept");
    EXPECT_EQ(leftovers(), 0);
}

}  // namespace
