#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <asio.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "app/StoredGame.h"
#include "support/LoopbackTimeServer.h"
#include "support/TempDir.h"

// A free port of this machine's loopback interface, as the system hands one out.
template <typename Protocol>
std::uint16_t FreeLoopbackPort() {
    asio::io_context io;
    typename Protocol::socket socket(io, {asio::ip::make_address("127.0.0.1"), 0});
    return socket.local_endpoint().port();
}

// Two games on one machine, "host" and "client", each with its own data folder, talking over
// loopback only (the network time too). Each side's view and errors are kept beside its script.
class TwoGamesOnLoopback : public ::testing::Test {
protected:
    TwoGamesOnLoopback(const std::string& prefix, std::string runOptions)
        : temp(prefix), dir(temp.path()), runOptions(std::move(runOptions)) {}

    void SetUp() override {
        for (const char* side : {"host", "client"})
            std::filesystem::create_directories(dir / side);
        lanArgs = "--lan-address 127.0.0.1 --lan-discovery-port " +
                  std::to_string(FreeLoopbackPort<asio::ip::udp>()) + " --lan-port " +
                  std::to_string(FreeLoopbackPort<asio::ip::tcp>()) + " --fight-port " +
                  std::to_string(FreeLoopbackPort<asio::ip::tcp>());
    }

    // The command that plays `side`'s script on its own data folder.
    std::string Command(const std::string& side, const std::string& script) const {
        const std::filesystem::path folder = dir / side;
        std::ofstream(folder / "script.txt") << script;
        return std::string("'") + FIGHTGAME_BINARY_DIR + "/fightgame' --data-dir '" +
               (folder / "data").string() + "' --script '" + (folder / "script.txt").string() +
               "' " + runOptions + " " + lanArgs + " " + LoopbackTimeServerOption() + " > '" +
               (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() + "'";
    }

    // Starts both sides' games, each with a stored game holding its one fighter, and waits for
    // both; both must end well.
    void PlayBoth(int hostFighter, const std::string& hostScript, int clientFighter,
                  const std::string& clientScript) {
        ASSERT_TRUE(WriteGuestGame((dir / "host" / "data").string(), StarterGame(hostFighter)));
        ASSERT_TRUE(WriteGuestGame((dir / "client" / "data").string(), StarterGame(clientFighter)));
        int hostStatus = -1, clientStatus = -1;
        const std::string host = Command("host", hostScript);
        const std::string client = Command("client", clientScript);
        std::thread hostRun([&] { hostStatus = std::system(host.c_str()); });
        std::thread clientRun([&] { clientStatus = std::system(client.c_str()); });
        hostRun.join();
        clientRun.join();
        ASSERT_EQ(ExitCode(hostStatus), 0) << Read("host", "err.txt") << Read("host", "out.txt");
        ASSERT_EQ(ExitCode(clientStatus), 0)
            << Read("client", "err.txt") << Read("client", "out.txt");
    }

    static int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    std::string Read(const std::string& side, const char* name) const {
        std::ifstream in(dir / side / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempDir temp;
    const std::filesystem::path dir;
    std::string runOptions;
    std::string lanArgs;
};
