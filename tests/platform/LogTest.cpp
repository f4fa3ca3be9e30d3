#include <gtest/gtest.h>

#include <string>
#include <vector>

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

std::vector<std::string> Texts(const LogCapture& log) {
    std::vector<std::string> texts;
    for (const auto& line : log.Lines())
        texts.push_back(line.text);
    return texts;
}

// A flood of one line is written once, then summarised by a count per interval.
TEST_F(LogRepeatTest, RepeatedIdenticalLinesAreSummarisedPerInterval) {
    LogCapture log{Log::Stream::Output};
    LogCapture every;
    const std::string line = "The stage was not loaded.";
    for (int i = 0; i < 8000; ++i)
        Log::Info(line);
    EXPECT_EQ(log.Count(line), 1);
    EXPECT_EQ(every.Count(line), 8000);  // what was logged, for tests that count it

    runtime->RunFor(kInterval + 0.1);
    Log::Info(line);  // the count of the last interval, then the line anew
    EXPECT_EQ(Texts(log), (std::vector<std::string>{line, "(repeated 7999 more times) " + line,
                                                    line}));

    // The same text at another level is another line.
    Log::Error(line);
    EXPECT_TRUE(log.Contains(LogLevel::Error, line));

    // What is still counted when the engine stops is written then.
    for (int i = 0; i < 3; ++i)
        Log::Error(line);
    runtime.reset();
    EXPECT_EQ(log.Lines().back().text, "(repeated 3 more times) " + line);
    EXPECT_EQ(log.Lines().back().level, LogLevel::Error);
}

// Only a line that repeats the one just written is left out, as system logs do: the log keeps
// the order in which things happened.
TEST_F(LogRepeatTest, OnlyConsecutiveRepeatsFoldAndTheOrderStays) {
    LogCapture log{Log::Stream::Output};
    Log::Info("Starting new save");
    Log::Info("Starting new save");
    Log::Info("saved");
    Log::Info("Starting new save");
    Log::Info("saved");
    Log::Info("Banner ad has been shown.");
    Log::Info("Banner ad has been shown.");
    Log::Info("Banner ad has been shown.");
    Log::Warning("Banner ad has been shown.");
    EXPECT_EQ(Texts(log), (std::vector<std::string>{
                              "Starting new save",
                              "(repeated 1 more times) Starting new save",
                              "saved",
                              "Starting new save",
                              "saved",
                              "Banner ad has been shown.",
                              "(repeated 2 more times) Banner ad has been shown.",
                              "Banner ad has been shown.",
                          }));
}

// Lines of one kind with their own details (one per connection) never repeat each other: each
// interval has the first one and a count with the latest.
TEST_F(LogRepeatTest, LinesOfOneKindAreCountedPerInterval) {
    LogCapture log{Log::Stream::Output};
    auto lost = [](int id) {
        Log::WriteCounted(LogLevel::Warning, "Connection lost: closed by the peer",
                          fmt::format("Connection {} to 127.0.0.1 lost: closed by the peer", id));
    };
    auto turnedAway = [] {
        Log::WriteCounted(LogLevel::Info, "Turned away", "A second client was turned away.");
    };
    Log::Info("Server listening on port 4567");
    for (int id = 1; id <= 8000; ++id) {
        turnedAway();
        lost(id);
        if (id == 4000)
            runtime->RunFor(kInterval + 0.1);
    }
    Log::Info("Server shut down");
    EXPECT_EQ(Texts(log),
              (std::vector<std::string>{
                  "Server listening on port 4567",
                  "A second client was turned away.",
                  "Connection 1 to 127.0.0.1 lost: closed by the peer",
                  "(3999 more like this within 5 s, the latest:) A second client was turned away.",
                  "(3999 more like this within 5 s, the latest:) Connection 4000 to 127.0.0.1 "
                  "lost: closed by the peer",
                  "A second client was turned away.",
                  "Connection 4001 to 127.0.0.1 lost: closed by the peer",
                  "Server shut down",
              }));
    // What is still counted when the engine stops is written then.
    runtime.reset();
    EXPECT_EQ(log.Lines().back().text,
              "(3999 more like this within 5 s, the latest:) Connection 8000 to 127.0.0.1 lost: "
              "closed by the peer");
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
