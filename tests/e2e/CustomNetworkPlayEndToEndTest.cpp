#include <gtest/gtest.h>
#include <sys/wait.h>

#include <asio.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/StoredGame.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

template <typename Protocol>
std::uint16_t FreePort() {
    asio::io_context io;
    typename Protocol::socket socket(io, {asio::ip::make_address("127.0.0.1"), 0});
    return socket.local_endpoint().port();
}

const std::string kBinary = std::string(FIGHTGAME_BINARY_DIR) + "/fightgame";

// Whether this build of the game takes the network time server as an option.
bool HasTimeServerOption() {
    std::unique_ptr<FILE, int (*)(FILE*)> help(popen(("'" + kBinary + "' --help").c_str(), "r"),
                                               pclose);
    if (!help)
        return false;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, help.get()) != nullptr)
        text += buffer;
    return text.find("--time-server") != std::string::npos;
}

// Two games on one machine pairing the older way, on the developer scene of the package's
// screens, over loopback only.
class CustomNetworkPlayEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* side : {"host", "client"})
            fs::create_directories(dir / side);
        args = "--lan-address 127.0.0.1 --lan-discovery-port " +
               std::to_string(FreePort<asio::ip::udp>()) + " --lan-port " +
               std::to_string(FreePort<asio::ip::tcp>()) + " --fight-port " +
               std::to_string(FreePort<asio::ip::tcp>());
        // Nothing answers there: no time request leaves the machine.
        if (HasTimeServerOption())
            args += " --time-server 127.0.0.1:" + std::to_string(FreePort<asio::ip::udp>());
    }
    std::string Command(const std::string& side, const std::string& script) const {
        const fs::path folder = dir / side;
        std::ofstream(folder / "script.txt") << script;
        return "'" + kBinary + "' --data-dir '" + (folder / "data").string() + "' --script '" +
               (folder / "script.txt").string() + "' --speed 4 " + args + " > '" +
               (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() + "'";
    }
    static int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    std::string Read(const std::string& side, const char* name) const {
        std::ifstream in(dir / side / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempDir temp{"fightgame-custom-lan-"};
    const fs::path dir = temp.path();
    std::string args;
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
    ASSERT_TRUE(WriteGuestGame((dir / "host" / "data").string(), StarterGame(10)));
    ASSERT_TRUE(WriteGuestGame((dir / "client" / "data").string(), StarterGame(27)));
    int hostStatus = -1, clientStatus = -1;
    const std::string host =
        Command("host", Script("Prepare a host fight", "Host", "The client is ready"));
    const std::string client =
        Command("client", Script("Prepare a client fight", "Join", "Joined the host's fight"));
    std::thread hostRun([&] { hostStatus = std::system(host.c_str()); });
    std::thread clientRun([&] { clientStatus = std::system(client.c_str()); });
    hostRun.join();
    clientRun.join();
    ASSERT_EQ(ExitCode(hostStatus), 0) << Read("host", "err.txt") << Read("host", "out.txt");
    ASSERT_EQ(ExitCode(clientStatus), 0) << Read("client", "err.txt") << Read("client", "out.txt");
    // The log is kept in the data folder.
    EXPECT_NE(Read("client", "data/fightgame.log").find("Joining the fight hosted at 127.0.0.1"),
              std::string::npos)
        << Read("client", "data/fightgame.log");
    for (const char* side : {"host", "client"})
        EXPECT_EQ(Read(side, "data/fightgame.log").find("error]"), std::string::npos) << side;
}

}  // namespace
