#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"

namespace {

using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;

// The logger reads the engine's clock, so the intervals run on simulated time. The output is
// summarised; captures of every line see each one.
class LogRepeatTest : public EngineFixture {
protected:
    static constexpr double kInterval = 5.0;  // the logger's summary interval
};

// A flood of one line is written once, then summarised by a count per interval; other lines
// between the repeats go through as they come.
TEST_F(LogRepeatTest, RepeatedIdenticalLinesAreSummarisedPerInterval) {
    LogCapture log{Log::Stream::Output};
    LogCapture every;
    const std::string line = "A second client was turned away.";
    for (int i = 0; i < 8000; ++i) {
        Log::Info(line);
        if (i == 100)
            Log::Warning("Connection 7 to 127.0.0.1 lost: closed by the peer");
    }
    EXPECT_EQ(log.Count(line), 1);
    EXPECT_EQ(log.Count("lost: closed by the peer"), 1);
    EXPECT_EQ(every.Count(line), 8000);  // what was logged, for tests that count it

    runtime->RunFor(kInterval + 0.1);
    Log::Info(line);  // the count of the last interval, then the line anew
    EXPECT_TRUE(log.Contains(LogLevel::Info, "(repeated 7999 more times) " + line));
    EXPECT_EQ(log.Count(line), 3);
    EXPECT_EQ(log.Lines().back().text, line);

    // The same text at another level is another line.
    Log::Error(line);
    EXPECT_TRUE(log.Contains(LogLevel::Error, line));

    // What is still counted when the engine stops is written then.
    for (int i = 0; i < 3; ++i)
        Log::Info(line);
    runtime.reset();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "(repeated 3 more times) " + line));
}

TEST_F(LogRepeatTest, ALineRepeatedOnlyOnceAnIntervalIsWrittenEachTime) {
    LogCapture log{Log::Stream::Output};
    for (int i = 0; i < 3; ++i) {
        Log::Warning("The stage was not loaded.");
        runtime->RunFor(kInterval + 0.1);
    }
    EXPECT_EQ(log.Count("The stage was not loaded."), 3);
    EXPECT_FALSE(log.Contains("repeated"));
}

}  // namespace
