#include <gtest/gtest.h>

#include <string>

#include "support/TwoGamesOnLoopback.h"

namespace {

// Two games on one machine, each with its own data folder, playing each other over loopback.
class LanEndToEndTest : public TwoGamesOnLoopback {
protected:
    LanEndToEndTest() : TwoGamesOnLoopback("fightgame-lan-", "--speed 12 --seed 12345") {}

    // The name in the fight's last "... Wins!" alert.
    static std::string Winner(const std::string& out) {
        const auto at = out.rfind(" Wins!");
        if (at == std::string::npos)
            return "";
        const auto start = out.rfind('\n', at);
        return out.substr(start + 3, at - start - 3);
    }
};

// From the title to the role, the pairing, the pick; then the fight on the computer's own
// control on both devices, to its end and back to the main menu.
std::string Script(const char* role, const char* fighter) {
    return std::string(R"(
        until "Tap to start" 20
        press "Tap to start"
        until "Let's fight"
        press "Let's fight"
        press "Local network"
        until Host
        press )") +
           role + R"(
        until )" +
           fighter + R"( 30
        press )" +
           fighter + R"(
        autopilot impossible
        until "Round 1" 60
        until Versus 400
        wait 1.5
        scene MainMenu
        expect "- Valdrin:"
        expect "- Morgax:"
        quit
    )";
}

TEST_F(LanEndToEndTest, TwoGamesPairPickFightToTheEndAndReturnToTheMainMenu) {
    PlayBoth(10, Script("Host", "Valdrin"), 27, Script("Join", "Morgax"));
    if (HasFatalFailure())
        return;

    // One fight on both devices: the host's fighter is player 1 on each, and both saw the same
    // winner; neither saw the pairing or the fight lost.
    for (const char* side : {"host", "client"}) {
        const std::string out = Read(side, "out.txt");
        EXPECT_NE(out.find("scene: FenraTrainingRoom\n  Valdrin\n  Morgax\n"), std::string::npos)
            << side;
        EXPECT_EQ(out.find("Connection lost"), std::string::npos) << side;
    }
    EXPECT_EQ(Winner(Read("host", "out.txt")), Winner(Read("client", "out.txt")));
    EXPECT_NE(Winner(Read("host", "out.txt")), "");
}

}  // namespace
