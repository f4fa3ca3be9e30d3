/*
 * Writes through the engine's global log while a LogFile is alive on a temporary folder, then
 * reads back what reached the disk. Each log lives in an inner scope, so that it is closed before
 * the file's text or size is checked. Between them the tests cover the form of a line, the latest
 * problem, the count of repeats and the size bound.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/LogFile.h"
#include "platform/engine/Files.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    std::string Read(const std::string& name) {
        return Engine::Files::ReadAllBytes(folder + "/" + name).value_or("");
    }

    // Members are built in the order they are declared, so temp has to come before folder, which
    // takes its path.
    TempDir temp{"fightgame-log-"};
    const std::string folder = temp.string();
};

TEST_F(LogFileTest, LinesGoToTheFileAndTheLatestProblemIsKept) {
    {
        LogFile log(folder);
        ASSERT_TRUE(log.IsOpen());
        EXPECT_FALSE(log.LatestProblem());
        Engine::Log::Info("the logo is shown");
        Engine::Log::Warning("no shop yet");
        Engine::Log::Error("the bundle is broken");
        Engine::Log::Info("the menu is shown");
        ASSERT_TRUE(log.LatestProblem());
        // The info line that came after the error does not replace it. Only the warning and the
        // error count as problems, hence 2 below.
        EXPECT_EQ(log.LatestProblem()->text, "the bundle is broken");
        EXPECT_EQ(log.LatestProblem()->level, Engine::LogLevel::Error);
        EXPECT_EQ(log.ProblemCount(), 2u);
    }
    const std::string text = Read(LogFile::kFileName);
    EXPECT_NE(text.find("[info] the logo is shown\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] no shop yet\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] the bundle is broken\n"), std::string::npos) << text;
    // Gone with the log: nothing more is written.
    Engine::Log::Info("after the game");
    EXPECT_EQ(Read(LogFile::kFileName), text);
}

// The count of the last repeats is written before the file closes, not into the next sink.
TEST_F(LogFileTest, TheCountOfTheLastRepeatsReachesTheFile) {
    {
        LogFile log(folder);
        // The first warning is written as itself and the other three are only counted: four calls
        // give "repeated 3 more times".
        for (int i = 0; i < 4; ++i)
            Engine::Log::Warning("Banner ad has been shown.");
    }
    const std::string text = Read(LogFile::kFileName);
    EXPECT_TRUE(text.ends_with("[warning] (repeated 3 more times) Banner ad has been shown.\n"))
        << text;
}

TEST_F(LogFileTest, TheLogStaysWithinItsBoundAcrossRuns) {
    constexpr std::uintmax_t kBound = 4096;
    const std::string line(100, 'x');
    for (int run = 0; run < 3; ++run) {
        LogFile log(folder, kBound);
        // 200 lines of over 100 characters come to more than 20000 bytes, several times the bound,
        // so the log has to roll over within each run.
        for (int i = 0; i < 200; ++i)
            Engine::Log::Info(line + std::to_string(run) + "-" + std::to_string(i));
    }
    const auto current = fs::file_size(folder + "/" + LogFile::kFileName);
    const auto older = fs::file_size(folder + "/" + LogFile::kFileName + ".1");
    EXPECT_LT(current, kBound);
    EXPECT_LT(older, kBound + 200);
    EXPECT_NE(Read(LogFile::kFileName).find(line + "2-199"), std::string::npos);
}

}  // namespace
