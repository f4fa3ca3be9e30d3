/*
 * Runs the built game through the shell and checks its exit code and printed text: 0 for a script
 * played to its end, 1 for a failed script line or an unusable data folder, 2 for wrong options or
 * a script that cannot be read or understood. Each test has a temporary folder for the data, the
 * script and the captured output. A run overwrites the output of the one before, so a test reads
 * it before running the game again.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/LoopbackTimeServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game on a temporary data folder.
class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir / "data"); }

    // Exit code of the game run with `args` (and standard input from `input`).
    int Game(const std::string& args, const std::string& input = "/dev/null") {
        return Run("--data-dir '" + (dir / "data").string() + "' " + args, input);
    }
    // Leaves the data folder to `args`, so a test can name an unusable one. Paths are
    // single-quoted for the shell and must hold no single quote themselves.
    int Run(const std::string& args, const std::string& input = "/dev/null") {
        const std::string command = std::string("'") + FIGHTGAME_BINARY_DIR + "/fightgame' " +
                                    LoopbackTimeServerOption() + " " + args + " < " + input +
                                    " > '" + (dir / "out.txt").string() + "' 2> '" +
                                    (dir / "err.txt").string() + "'";
        // This is a wait status, not the exit code, and has to be unpacked. The -1 for an abnormal
        // end equals no code the tests expect.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Script(const std::string& text) {
        const fs::path path = dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the game starts. A second call replaces the first script.
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Read(const char* name) {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Declared before `dir`, which is initialised from it.
    TempDir temp{"fightgame-e2e-"};
    const fs::path dir = temp.path();
};

TEST_F(BinaryTest, PlaysAScript) {
    EXPECT_EQ(Game("--script '" + Script("# boot\nscene Preloader\nwait 1\nquit\n") + "'"), 0);
    EXPECT_NE(Read("out.txt").find("scene: Preloader"), std::string::npos);
}

TEST_F(BinaryTest, FailedLineExitsOneAndSaysWhy) {
    EXPECT_EQ(Game("--script '" + Script("wait 0.5\nscene Nowhere\n") + "'"), 1);
    const std::string err = Read("err.txt");
    EXPECT_NE(err.find("line 2: scene Nowhere: the active scene is \"Preloader\""),
              std::string::npos)
        << err;
}

TEST_F(BinaryTest, ReadsCommandsFromStandardInput) {
    EXPECT_EQ(Game("--script -", Script("scene Preloader\n")), 0);
    EXPECT_EQ(Game("--script -", Script("expect Nothing\n")), 1);
}

TEST_F(BinaryTest, StandardInputAtItsEndExitsAtOnce) {
    // Standard input is /dev/null here, so the script is empty, which counts as success.
    EXPECT_EQ(Game("--script -"), 0);
    EXPECT_EQ(Game("--seconds 1"), 0);
}

TEST_F(BinaryTest, UsageErrorsExitTwo) {
    EXPECT_EQ(Game("--no-such-option"), 2);
    EXPECT_EQ(Game("--script '" + (dir / "missing.txt").string() + "'"), 2);
    EXPECT_EQ(Game("--seconds -3"), 2);
    // Each option is accepted alone in the test above; together they are refused.
    EXPECT_EQ(Game("--seconds 1 --script -"), 2);
    EXPECT_EQ(Game("--script '" + Script("dance\n") + "'"), 2);
}

TEST_F(BinaryTest, AScriptThatIsNotAReadableFileExitsTwoAndSaysWhy) {
    EXPECT_EQ(Game("--script '" + dir.string() + "'"), 2);
    const std::string err = Read("err.txt");
    EXPECT_NE(err.find("cannot read the script " + dir.string() + ": it is a folder"),
              std::string::npos)
        << err;
}

// A data folder the game cannot make or write to stops it at once, naming the folder and why,
// instead of a start-up that waits on a connection error.
TEST_F(BinaryTest, AnUnusableDataFolderStopsTheGameAtStart) {
    // A regular file: it is no folder itself, and no folder can be created beneath it.
    std::ofstream(dir / "plain") << "not a folder";
    const struct {
        std::string folder;
        const char* reason;
    } cases[] = {
        {(dir / "plain").string(), "it is not a folder"},
        {(dir / "plain" / "data").string(), "it cannot be created"},
        {"/proc/self", "it cannot be written"},
        // Not the default folder in its place: a script's unset variable would play on the
        // player's own saved game.
        {"", "no folder was named"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Run rather than Game, which would add a data folder of its own.
        EXPECT_EQ(Run("--data-dir '" + c.folder + "' --script '" + Script("wait 1\n") + "'"), 1);
        const std::string err = Read("err.txt");
        EXPECT_NE(err.find("the data folder " + c.folder + " cannot be used: " + c.reason),
                  std::string::npos)
            << err;
        EXPECT_EQ(Read("out.txt").find("Connection error"), std::string::npos);
    }
}

}  // namespace
