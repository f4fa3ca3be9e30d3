/*
 * Runs the built game through the shell with /dev/null as input and both output streams sent to
 * files in a temporary directory. The captured text is then searched for milestones of the tour.
 * The data directory is made before the run and has to be empty after it, so anything left there
 * fails the test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/LoopbackTimeServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The built game with no terminal and no script: it plays its tour.
class TourBinaryTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir / "data"); }
    std::string Read(const char* name) {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Must stay declared before dir: members are initialised in declaration order, and dir is
    // built from temp.path().
    TempDir temp{"fightgame-tour-test-"};
    const fs::path dir = temp.path();
};

TEST_F(TourBinaryTest, PlaysAVersusAndAStoryFightAndLeavesThePlayersDataAlone) {
    const std::string command =
        std::string("'") + FIGHTGAME_BINARY_DIR + "/fightgame' " + "--data-dir '" +
        (dir / "data").string() + "' " + LoopbackTimeServerOption() + " < /dev/null > '" +
        (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only for a process that exited normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << Read("err.txt");
    const std::string out = Read("out.txt");
    for (const char* seen : {"playing the tour", "screen: CharacterPickScreen", "Pact Arena",
                             "scene: FenraTrainingRoom", "Round 1", "screen: FightScreen",
                             "Chapter #1", "- Sevrin Mallow:"})
        EXPECT_NE(out.find(seen), std::string::npos) << seen;
    EXPECT_TRUE(fs::is_empty(dir / "data"));
}

}  // namespace
