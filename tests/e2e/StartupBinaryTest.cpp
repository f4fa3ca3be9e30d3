/*
 * Runs the built executable as a child process through the shell and judges it by its exit code,
 * its captured output and the files it leaves. Play writes the script, runs the game and waits for
 * it to end; Read then returns what was captured. Each Play overwrites the script and both
 * outputs, so Read shows the latest run only. Tests that need a stored game put it in the data
 * folder before calling Play.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/StoredGame.h"
#include "game/content/SavedData.h"
#include "platform/engine/StoredSettings.h"
#include "services/TesmaroUtils.h"
#include "support/LoopbackTimeServer.h"
#include "support/SntpResponder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The built game from its first scene, on a data folder of its own.
class StartupBinaryTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir / "data"); }
    // The options given replace the default instead of adding to it, so a caller who still wants
    // the loopback time server has to put it in front of its own.
    int Play(const std::string& script, const std::string& options = LoopbackTimeServerOption()) {
        const fs::path path = dir / "script.txt";
        // The stream is a temporary, so the script is flushed and closed before the game opens it.
        std::ofstream(path) << script;
        const std::string command =
            std::string("'") + FIGHTGAME_BINARY_DIR + "/fightgame' " + "--data-dir '" +
            (dir / "data").string() + "' " + options + " --script '" + path.string() + "' > '" +
            (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
        // std::system returns a wait status, not an exit code, so it has to be unpacked. A command
        // that did not exit normally gives -1, which matches no expected code.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as an empty string.
    std::string Read(const char* name) {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Must stay above dir: members are initialized in the order they are declared, and dir takes
    // its path from temp.
    TempDir temp{"fightgame-startup-"};
    const fs::path dir = temp.path();
};

TEST_F(StartupBinaryTest, AFirstRunAsksForTheLanguage) {
    ASSERT_EQ(Play("until Choose your language 10\nexpect English\nexpect Español\nquit\n"), 0)
        << Read("err.txt");
    // The total after the slash is left out, so the test holds for any number of assets.
    EXPECT_NE(Read("out.txt").find("Downloading assets (0/"), std::string::npos);
    // The script quits without choosing a language, and by then no guest game may have been
    // stored.
    EXPECT_FALSE(fs::exists(dir / "data" / "guest.dat"));
}

TEST_F(StartupBinaryTest, AStoredGameGoesOnToTheLogo) {
    SavedData game;
    game.NewGameData("en", 0);
    game.dragonSouls = 200;
    auto bytes = TesmaroSystem::TesmaroUtils::SerializeObject(game);
    // The sum wraps within a byte: 65 becomes 72, and 250 becomes 1.
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(b + 7);  // the guest file's byte shift
    std::ofstream(dir / "data" / "guest.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    ASSERT_EQ(Play("wait 5\nscene Logo\nquit\n"), 0) << Read("err.txt");
    EXPECT_EQ(Read("out.txt").find("Choose your language"), std::string::npos);
}

TEST_F(StartupBinaryTest, FreshInstallsGetTheirOwnGuestIdsUnlessTheSeedIsGiven) {
    // The guest id a first start on a fresh data folder makes, with these options.
    const auto freshId = [this](const std::string& options) {
        // Clears the settings of the previous call, which would otherwise hand their id to this
        // one.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        // The checks in this lambda are EXPECT, not ASSERT, because an ASSERT returns no value and
        // the lambda must return a string.
        EXPECT_TRUE(WriteGuestGame((dir / "data").string(), StarterGame(10)));
        EXPECT_EQ(Play("wait 3\nquit\n", LoopbackTimeServerOption() + options), 0)
            << Read("err.txt");
        std::ifstream in(dir / "data" / Engine::StoredSettings::kFileName);
        const std::string settings{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
        std::smatch id;
        // Matches four groups of four digits and a final 1, such as user-0123-4567-8901-2345-1.
        // Without a match the id comes back empty.
        EXPECT_TRUE(std::regex_search(settings, id, std::regex(R"(user-[0-9]{4}(-[0-9]{4}){3}-1)")))
            << settings;
        return id.str();
    };
    const std::string first = freshId(""), second = freshId("");
    EXPECT_NE(first, second);
    EXPECT_EQ(freshId(" --seed 7"), freshId(" --seed 7"));
}

TEST_F(StartupBinaryTest, TheMainScreenAsksTheTimeServerGivenOnTheCommandLine) {
    SntpResponder responder([](const SntpResponder::Bytes& request, int) {
        return std::vector<SntpResponder::Bytes>{SntpResponder::Reply(request, 3900000000u, 0)};
    });
    ASSERT_TRUE(WriteGuestGame((dir / "data").string(), StarterGame(10)));
    // The final wait leaves time for the request to arrive before the game quits. The option names
    // the responder's own port, so whatever it counts was sent to this test.
    ASSERT_EQ(Play("until \"Tap to start\" 20\npress \"Tap to start\"\nuntil Collection 5\nwait 1\n"
                   "quit\n",
                   "--time-server 127.0.0.1:" + std::to_string(responder.Port())),
              0)
        << Read("err.txt");
    EXPECT_GE(responder.Received(), 1);
}

TEST_F(StartupBinaryTest, ATimeServerThatIsNoHostAndPortIsAUsageError) {
    // In turn: port zero, a port above 65535, no host, and a bracket that is never closed. The
    // quotes around the value keep the shell from reading the bracket as a pattern.
    for (const char* bad : {"127.0.0.1:0", "127.0.0.1:70000", ":123", "[::1"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Play("quit\n", std::string("--time-server '") + bad + "'"), 2);
        EXPECT_NE(Read("err.txt").find("--time-server takes HOST[:PORT]"), std::string::npos);
    }
}

}  // namespace
