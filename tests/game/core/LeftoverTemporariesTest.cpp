// A run killed mid-write leaves the temporary file of an atomic replace behind. Each writer of
// the data folder removes its own ones of processes that are gone when the next run starts it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/content/DynamicAssetManager.h"
#include "game/core/GameManager.h"
#include "platform/services/SavedGames.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended (and been reaped).
std::string EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return std::to_string(child);
}

class LeftoverTemporariesTest : public GameFixture {
protected:
    void Touch(const std::string& relative) const {
        const fs::path path = fs::path(dataDir) / relative;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(Engine::Files::WriteAllBytes(path.string(), "x"));
    }
    bool Present(const std::string& relative) const {
        return fs::exists(fs::path(dataDir) / relative);
    }
};

TEST_F(LeftoverTemporariesTest, EveryWritersOwnOfProcessesThatAreGoneGoAtStart) {
    const std::string ended = EndedProcess();
    const std::string running = std::to_string(::getppid());
    const std::string hash = "0123456789ABCDEF0123456789ABCDEF";
    const std::vector<std::string> removed{
        ".settings.dat.tmp-" + ended + "-0",
        "cache/." + hash + ".tmp-" + ended + "-4",
        "SavedGames/.6d79.sav.tmp-" + ended + "-1",
        "Pictures/.Screenshot 1920x1080 20270104-120000.png.tmp-" + ended + "-2",
    };
    const std::vector<std::string> kept{
        "settings.dat",
        ".settings.dat.tmp-" + running + "-0",  // its writer may be at work
        "cache/" + hash,
        "cache/." + hash + ".tmp-" + running + "-4",
        "cache/." + hash + ".tmp-" + ended,  // not the pattern
        "Pictures/.holiday.png.tmp-" + ended + "-1",  // the pictures folder holds others' files
    };
    for (const auto* names : {&removed, &kept})
        for (const std::string& name : *names)
            Touch(name);

    RestartGame();
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(GameManager::Instance()->Get<DynamicAssetManager>(), nullptr);
    PlatformServices::SavedGames::FetchAll([](bool, const auto&, const auto&) {});
    Frames(2);

    for (const std::string& name : removed)
        EXPECT_FALSE(Present(name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(Present(name)) << name;
}

}  // namespace
