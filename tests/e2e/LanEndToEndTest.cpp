#include <gtest/gtest.h>
#include <sys/wait.h>

#include <asio.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/StoredGame.h"
#include "support/TempDir.h"

#include "support/LoopbackTimeServer.h"

namespace {

namespace fs = std::filesystem;

// A free port of this machine's loopback interface, as the system hands one out.
template <typename Protocol>
std::uint16_t FreePort() {
    asio::io_context io;
    typename Protocol::socket socket(io, {asio::ip::make_address("127.0.0.1"), 0});
    return socket.local_endpoint().port();
}

// Two games on one machine, each with its own data folder, playing each other over loopback.
class LanEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* side : {"host", "client"})
            fs::create_directories(dir / side);
        lanArgs = "--lan-address 127.0.0.1 --lan-discovery-port " +
                  std::to_string(FreePort<asio::ip::udp>()) + " --lan-port " +
                  std::to_string(FreePort<asio::ip::tcp>()) + " --fight-port " +
                  std::to_string(FreePort<asio::ip::tcp>());
    }
    // The command that plays `side`'s script on its own data folder, its view and errors kept.
    std::string Command(const std::string& side, const std::string& script) const {
        const fs::path folder = dir / side;
        std::ofstream(folder / "script.txt") << script;
        return std::string("'") + FIGHTGAME_BINARY_DIR + "/fightgame' --data-dir '" +
               (folder / "data").string() + "' --script '" + (folder / "script.txt").string() +
               "' --speed 12 --seed 12345 " + lanArgs + " " + LoopbackTimeServerOption() + " > '" +
               (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() + "'";
    }
    // The name in the fight's last "... Wins!" alert.
    static std::string Winner(const std::string& out) {
        const auto at = out.rfind(" Wins!");
        if (at == std::string::npos)
            return "";
        const auto start = out.rfind('\n', at);
        return out.substr(start + 3, at - start - 3);
    }
    static int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    std::string Read(const std::string& side, const char* name) const {
        std::ifstream in(dir / side / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempDir temp{"fightgame-lan-"};
    const fs::path dir = temp.path();
    std::string lanArgs;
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
    ASSERT_TRUE(WriteGuestGame((dir / "host" / "data").string(), StarterGame(10)));
    ASSERT_TRUE(WriteGuestGame((dir / "client" / "data").string(), StarterGame(27)));
    int hostStatus = -1, clientStatus = -1;
    const std::string host = Command("host", Script("Host", "Valdrin"));
    const std::string client = Command("client", Script("Join", "Morgax"));
    std::thread hostRun([&] { hostStatus = std::system(host.c_str()); });
    std::thread clientRun([&] { clientStatus = std::system(client.c_str()); });
    hostRun.join();
    clientRun.join();
    ASSERT_EQ(ExitCode(hostStatus), 0) << Read("host", "err.txt") << Read("host", "out.txt");
    ASSERT_EQ(ExitCode(clientStatus), 0) << Read("client", "err.txt") << Read("client", "out.txt");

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
