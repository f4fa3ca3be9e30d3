// A stored game that cannot be read is told apart from one that cannot be fetched, and a file
// back end sets it aside under a new name beside it, never over another file.
#include <gtest/gtest.h>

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
namespace fs = std::filesystem;

// Takes both file back ends through failed loads, setting aside and saving, and checks what is
// left in the data folder. A test writes raw bytes where the storage expects its game, loads, and
// reads the answer the storage reports through its events. LastLoadDamaged speaks of the latest
// load, so a load has to be answered before it is checked.
const RecordType kFoo = RecordType::Of<FooPlayerData>();

template <typename T>
class DamagedGameAsideTest : public EngineFixture {
protected:
    PlatformStorage* Make() {
        T* storage = Engine::GameObject::Create("Storage")->AddComponent<T>();
        storage->fileName = "game.xml";
        storage->timeout = 5.0f;
        answers.Attach(*storage);
        return storage;
    }
    // Counts the lines before the request, so an answer left by an earlier load or save is not
    // taken for this one. The limit of 10 seconds is twice the storage's timeout of 5, which
    // leaves a load that times out room to answer.
    std::string Load(PlatformStorage& storage) {
        const std::size_t before = answers.lines.size();
        storage.Load(kFoo);
        runtime->RunUntil([&] { return answers.lines.size() > before; }, 10.0);
        return answers.lines.size() > before ? answers.lines.back() : "no answer";
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no set order; sorting lets a test compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Path(const std::string& name) const { return dataDir + "/" + name; }

    // Attached storages write into this member through a captured pointer, so it must outlive
    // them: TearDown resets the runtime before the fixture's members are destroyed.
    StorageAnswers answers;
};

using FileBackEnds =
    ::testing::Types<TesmaroSystem::StandaloneStorage, TesmaroSystem::StandaloneEncryptedStorage>;
TYPED_TEST_SUITE(DamagedGameAsideTest, FileBackEnds);

TYPED_TEST(DamagedGameAsideTest, AnUnreadableFileIsDamagedAndSetAsideWithItsBytes) {
    PlatformStorage* storage = this->Make();
    ASSERT_TRUE(Engine::Files::WriteAllBytes(this->Path("game.xml"), "first damaged bytes"));
    ASSERT_TRUE(this->Load(*storage).starts_with("loadfail:"));
    EXPECT_TRUE(storage->LastLoadDamaged());

    const std::string first = storage->SetAsideDamagedGame();
    ASSERT_TRUE(first.starts_with("game.xml.damaged-")) << first;
    EXPECT_FALSE(Engine::Files::Exists(this->Path("game.xml")));
    EXPECT_EQ(Engine::Files::ReadAllBytes(this->Path(first)), "first damaged bytes");

    // Damaged again within the same second: a name of its own; the first is left as it was.
    ASSERT_TRUE(Engine::Files::WriteAllBytes(this->Path("game.xml"), "second damaged bytes"));
    // No load runs between the write and this call: one failed load is enough for both files.
    const std::string second = storage->SetAsideDamagedGame();
    EXPECT_EQ(second, first + "-2");
    EXPECT_EQ(Engine::Files::ReadAllBytes(this->Path(first)), "first damaged bytes");
    EXPECT_EQ(Engine::Files::ReadAllBytes(this->Path(second)), "second damaged bytes");
    // Compares the whole folder, so a stray file would fail too. The first name is a prefix of the
    // second and sorts ahead of it.
    EXPECT_EQ(this->Names(), (std::vector<std::string>{first, second}));

    // Nothing stored: nothing to set aside.
    EXPECT_EQ(storage->SetAsideDamagedGame(), "");
}

TYPED_TEST(DamagedGameAsideTest, AFileThatCannotBeFetchedIsNotDamaged) {
    PlatformStorage* storage = this->Make();
    // A folder under the game's name makes the path exist without bytes to read: a failed fetch,
    // not bad content.
    ASSERT_TRUE(Engine::Files::CreateDirectory(this->Path("game.xml")));
    ASSERT_TRUE(this->Load(*storage).starts_with("loadfail:"));
    EXPECT_FALSE(storage->LastLoadDamaged());

    // A readable game after a damaged one clears the mark.
    ASSERT_TRUE(Engine::Files::DeleteDirectory(this->Path("game.xml")));
    ASSERT_TRUE(Engine::Files::WriteAllBytes(this->Path("game.xml"), "damaged"));
    ASSERT_TRUE(this->Load(*storage).starts_with("loadfail:"));
    ASSERT_TRUE(storage->LastLoadDamaged());
    storage->Save(Foo("mended"));
    // back() needs at least one line; the two failed loads above have left theirs.
    this->runtime->RunUntil([&] { return this->answers.lines.back() == "saved"; }, 10.0);
    EXPECT_EQ(this->Load(*storage), "load:mended");
    EXPECT_FALSE(storage->LastLoadDamaged());
}

}  // namespace
