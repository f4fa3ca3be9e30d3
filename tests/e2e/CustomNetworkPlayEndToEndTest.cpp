#include <gtest/gtest.h>

#include <string>

#include "support/TwoGamesOnLoopback.h"

namespace {

// Two games on one machine pairing the older way, on the developer scene of the package's
// screens, over loopback only.
class CustomNetworkPlayEndToEndTest : public TwoGamesOnLoopback {
protected:
    CustomNetworkPlayEndToEndTest() : TwoGamesOnLoopback("fightgame-custom-lan-", "--speed 4") {}
};

// A fight of its own first (it ends on the versus result, whose main menu button leads to the
// main screen and its first-run welcome), then the pairing.
std::string Script(const char* prepare, const char* button, const char* reached) {
    return std::string(R"(
        until "Tap to start" 20
        load CustomNetworkPlay
        press ")") +
           prepare + R"("
        until Retry 200
        press "Main menu"
        until "Let's fight" 10
        press "Let's fight"
        load CustomNetworkPlay
        scene CustomNetworkPlay
        press )" +
           button + R"(
        until ")" +
           reached + R"(" 200
        wait 2
        quit
    )";
}

TEST_F(CustomNetworkPlayEndToEndTest, TheClientJoinsOnceTheHostHasItsFighter) {
    PlayBoth(10, Script("Prepare a host fight", "Host", "The client is ready"), 27,
             Script("Prepare a client fight", "Join", "Joined the host's fight"));
    if (HasFatalFailure())
        return;
    // The log is kept in the data folder.
    EXPECT_NE(Read("client", "data/fightgame.log").find("Joining the fight hosted at 127.0.0.1"),
              std::string::npos)
        << Read("client", "data/fightgame.log");
    for (const char* side : {"host", "client"})
        EXPECT_EQ(Read(side, "data/fightgame.log").find("error]"), std::string::npos) << side;
}

}  // namespace
