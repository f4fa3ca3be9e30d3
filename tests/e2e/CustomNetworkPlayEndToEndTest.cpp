#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "support/TwoGamesOnLoopback.h"

namespace {

// Two games on one machine pairing the older way, on the developer scene of the package's
// screens, over loopback only.
class CustomNetworkPlayEndToEndTest : public TwoGamesOnLoopback {
protected:
    CustomNetworkPlayEndToEndTest() : TwoGamesOnLoopback("fightgame-custom-lan-", "--speed 4") {}

    // A field of the side's stored guest game, as its next run reads it.
    std::string StoredField(const std::string& side, const char* field) {
        std::string bytes = Read(side, "data/guest.dat");
        // The guest file's bytes are shifted by 7.
        for (char& c : bytes)
            c = static_cast<char>(static_cast<unsigned char>(c) - 7);
        pugi::xml_document stored;
        EXPECT_TRUE(stored.load_string(bytes.c_str())) << side;
        return stored.child("SavedData").child_value(field);
    }
    int StoredGems(const std::string& side) {
        return std::stoi("0" + StoredField(side, "dragonSouls"));
    }
};

// A fight of its own first (it ends on the versus result, whose main menu button leads to the
// main screen and its first-run welcome), then the pairing.
std::string Script(const char* prepare, const char* button, const char* reached,
                   const std::string& then = "wait 2\n") {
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
    )" + then +
           "quit\n";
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

// Both devices play the host's fight to its end: one winner on both, each side the fighter it
// chose, and only the winner's saved game gains the win's gem. The host's player is on the
// autopilot and the client's is idle, so the host wins; the fights prepared before are lost
// to the computer by the idle players, so both games still hold their first 50 gems.
TEST_F(CustomNetworkPlayEndToEndTest, BothPlayOneFightAndOnlyTheWinnerIsPaid) {
    const std::string toTheResult = R"(
        until Wins! 300
        expect "Griselda Vorn Wins!"
        until Versus 30
        scene MainMenu
    )";
    PlayBoth(10,
             Script("Prepare a host fight", "Host", "The client is ready",
                    "autopilot 5\n" + toTheResult + "until Continue 5\n"),
             27,
             Script("Prepare a client fight", "Join", "Joined the host's fight",
                    toTheResult + "until \"Back to the menu\" 5\n"));
    if (HasFatalFailure())
        return;
    // The client shows the host's pair in the host's order: the host's choice is player 1.
    const std::string clientView = Read("client", "out.txt");
    EXPECT_NE(clientView.find("  Griselda Vorn\n  Shivra Ulleth\n  Fight!"), std::string::npos)
        << clientView;
    EXPECT_EQ(StoredGems("host"), 51);
    EXPECT_EQ(StoredGems("client"), 50);
    EXPECT_EQ(StoredField("host", "onlineGamesWon"), "1");
    EXPECT_EQ(StoredField("client", "onlineGamesWon"), "0");
    for (const char* side : {"host", "client"})
        EXPECT_EQ(Read(side, "data/fightgame.log").find("[error]"), std::string::npos)
            << side << Read(side, "data/fightgame.log");
}

// The host leaves in the middle of the fight: the client's connection-lost screen takes it back
// to the main menu.
TEST_F(CustomNetworkPlayEndToEndTest, ACutConnectionTakesTheClientBackToTheMainMenu) {
    PlayBoth(
        10,
        Script("Prepare a host fight", "Host", "The client is ready", "until Fight! 60\nwait 5\n"),
        27,
        Script("Prepare a client fight", "Join", "Joined the host's fight",
               "until Fight! 60\nuntil \"Local network\" 60\nscene MainMenu\n"));
}

}  // namespace
