/*
 * Runs the host's side of a network game as a process of its own through a short script that ends
 * in `quit`, then reads the log left in its data folder and looks there for the lines on the
 * server's start and its shutdown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/StoredGame.h"
#include "support/TwoGamesOnLoopback.h"

namespace {

// What the game writes as it ends (the host's server shutting down) reaches the log file.
class LogAtTheEndTest : public TwoGamesOnLoopback {
protected:
    LogAtTheEndTest() : TwoGamesOnLoopback("fightgame-log-end-", "--seed 5") {}
};

TEST_F(LogAtTheEndTest, WhatTheEngineWritesAsItEndsReachesTheLogFile) {
    ASSERT_TRUE(WriteGuestGame((dir / "host" / "data").string(), StarterGame(10)));
    const std::string host = Command("host", R"(
        until "Tap to start" 20
        press "Tap to start"
        until "Let's fight"
        press "Let's fight"
        press "Local network"
        until Host
        press Host
        wait 1
        quit
    )");
    ASSERT_EQ(ExitCode(std::system(host.c_str())), 0) << Read("host", "err.txt");
    const std::string log = Read("host", "data/fightgame.log");
    ASSERT_NE(log.find("Server listening on port"), std::string::npos) << log;
    const auto shutDown = log.rfind("Server shut down");
    // A log of 2000 characters or fewer is printed whole, since size() - 2000 is unsigned and
    // would wrap round.
    EXPECT_NE(shutDown, std::string::npos) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
}

}  // namespace
