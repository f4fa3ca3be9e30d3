#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/StoredGame.h"
#include "support/LoopbackTimeServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The built game full-screen in a real terminal: a tmux server of its own (its own socket, so a
// user's tmux is never touched) runs it in a pane, keys are typed with send-keys and the screen
// is read with capture-pane. Everything waits by reading the screen again until a generous
// deadline, so a loaded machine only makes it slower.
class TerminalTmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("tmux -V > /dev/null 2>&1"), 0)
            << "tmux is missing: tools/deps.sh installs it";
        fs::create_directories(dir / "data");
        std::ofstream(dir / "tmux.conf") << "set -g remain-on-exit on\n"
                                         << "set -g history-limit 0\n";
    }
    void TearDown() override { Tmux("kill-server"); }

    // Runs a tmux command on this test's server; its exit code.
    int Tmux(const std::string& command) {
        const std::string line = "TERM=xterm tmux -L '" + socket + "' -f '" +
                                 (dir / "tmux.conf").string() + "' " + command +
                                 " > /dev/null 2>&1";
        return std::system(line.c_str());
    }

    // The game in a pane of 110 by 36; its exit code goes to exit.txt. The shell in between
    // ignores Ctrl-C, which is the game's own to handle.
    void Start(const std::string& args) {
        std::ofstream(dir / "run.sh") << "trap '' INT\n"
                                      << "env TERM=screen LANG=C.UTF-8 '" << FIGHTGAME_BINARY_DIR
                                      << "/fightgame' --data-dir '" << (dir / "data").string()
                                      << "' " << LoopbackTimeServerOption() << " " << args << "\n"
                                      << "echo $? > '" << (dir / "exit.txt").string() << "'\n";
        ASSERT_EQ(
            Tmux("new-session -d -x 110 -y 36 -s game \"sh '" + (dir / "run.sh").string() + "'\""),
            0);
    }

    std::string Screen() {
        const std::string command =
            "TERM=xterm tmux -L '" + socket + "' capture-pane -p -t game 2> /dev/null";
        std::string text;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, n);
            pclose(pipe);
        }
        seen += text;
        return text;
    }

    // Reads the screen until it holds; the last screen read.
    std::string WaitFor(const std::function<bool(const std::string&)>& holds, double seconds,
                        const std::string& what) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        std::string screen = Screen();
        while (!holds(screen)) {
            if (Clock::now() > deadline) {
                ADD_FAILURE() << "not on screen within " << seconds << " s: " << what << "\n"
                              << screen;
                return screen;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            screen = Screen();
        }
        return screen;
    }
    std::string WaitFor(const std::string& text, double seconds = 90) {
        return WaitFor([&](const std::string& s) { return s.find(text) != std::string::npos; },
                       seconds, text);
    }

    void Keys(const std::string& keys) { Tmux("send-keys -t game " + keys); }

    // Presses the control whose label starts with `label` by typing its number, until the
    // screen shows what the press leads to (a press the game refused is made again).
    void Press(const std::string& label, const std::function<bool(const std::string&)>& next) {
        const std::regex control(
            "\\[(\\d+)\\] " +
            std::regex_replace(label, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)"));
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        auto lastPress = Clock::now() - std::chrono::hours(1);
        for (;;) {
            const std::string screen = Screen();
            if (next(screen))
                return;
            std::smatch match;
            if (std::regex_search(screen, match, control) &&
                Clock::now() - lastPress > std::chrono::seconds(5)) {
                Keys(match[1].str());
                lastPress = Clock::now();
            }
            if (Clock::now() > deadline) {
                ADD_FAILURE() << "pressing \"" << label << "\" led nowhere:\n" << screen;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    void Press(const std::string& label, const std::string& next) {
        Press(label, [&](const std::string& s) { return s.find(next) != std::string::npos; });
    }

    // A player who has been through the first run (Valdrin), at the main menu.
    void StartAtTheMainMenu(const std::string& args = "") {
        ASSERT_TRUE(WriteGuestGame((dir / "data").string(), StarterGame(kValdrin)));
        Start(args);
        Press("Tap to start", "Let's fight");
        Press("Let's fight", "] Versus");
    }
    // From the main menu into a versus fight of Valdrin against Valdrin.
    void IntoAVersusFight() {
        Press("Versus", "Beginner");
        Press("Beginner", "Pick your fighter (player 1)");
        Press("Valdrin", "Now pick the computer's fighter (player 2)");
        Press("Valdrin", "] Ready");
        Press("Ready", "] Fight!");
        Press("Fight!", "Player 1  Valdrin");
        WaitFor("Round 1");
    }
    bool Exited(double seconds) {
        WaitFor([&](const std::string&) { return fs::exists(dir / "exit.txt"); }, seconds,
                "the exit");
        std::ifstream exitCode(dir / "exit.txt");
        int code = -1;
        exitCode >> code;
        return code == 0;
    }

    static constexpr int kValdrin = 10;
    TempDir temp{"fightgame-tmux-"};
    const fs::path dir = temp.path();
    // The server's own socket, named like the folder: unique to this run.
    const std::string socket = "fightgame-test-" + dir.filename().string();
    std::string seen;  // every screen read
};

// The two life percentages on the fight panel's life row.
std::pair<int, int> Lives(const std::string& screen) {
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Life  [") == std::string::npos)
            continue;
        const std::regex percent(R"((\d+)%)");
        std::vector<int> found;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), percent);
             it != std::sregex_iterator(); ++it)
            found.push_back(std::stoi((*it)[1].str()));
        if (found.size() >= 2)
            return {found.front(), found.back()};
    }
    return {-1, -1};
}

TEST_F(TerminalTmuxTest, TheFirstRunAndAFightPlayedOnTheKeys) {
    // The fight at three times the pace, so that its rounds end well within the test's time on
    // a loaded machine too.
    Start("--speed 3");
    // The first run: language, cloud, the questions, the starter.
    WaitFor("Choose your language");
    Press("English", "Save in the cloud?");
    Press("No", "Where do your loyalties lie?");
    Press("The stars", "How will you fight?");
    Press("To conquer", "] Send");
    Press("Send", "Choose your first fighter");
    const std::regex starter(R"(\[1\] Select \(([^)]+)\))");
    std::smatch named;
    const std::string pick =
        WaitFor([&](const std::string& s) { return std::regex_search(s, named, starter); }, 90,
                "a starter's name on its button");
    ASSERT_TRUE(std::regex_search(pick, named, starter)) << pick;
    const std::string fighter = named[1].str();
    Press("Select (" + fighter, "Your first fighter");
    Press("Continue", "Tap to start");

    // The logo is over; the main menu, and a versus fight against the computer.
    Press("Tap to start", "Let's fight");
    Press("Let's fight", "] Versus");
    Press("Versus", "Beginner");
    Press("Beginner", "] " + fighter);
    // Player 1's pick, then the computer's: the screen says whose it is.
    WaitFor("Pick your fighter (player 1)");
    Press(fighter, "Now pick the computer's fighter (player 2)");
    Press(fighter, "] Ready");
    Press("Ready", "] Fight!");
    Press("Fight!", "Player 1  " + fighter);
    WaitFor("Round 1");

    // The fight on the keys: close in, then guard, kick, the special and a jab, again and again.
    // The winner's alert is short-lived: it counts when seen, but the result popup's own title,
    // which stays, says who won.
    std::pair<int, int> lowest{100, 100};
    const std::regex wins(R"(Player ([12]): .* Wins!)");
    const std::regex result(R"(You win!|You lose)");
    std::string winner;  // the alert that names the winner, when it was seen
    std::string outcome;
    std::string screen;
    auto look = [&] {
        screen = Screen();
        const auto [one, two] = Lives(screen);
        if (one >= 0) {
            lowest.first = std::min(lowest.first, one);
            lowest.second = std::min(lowest.second, two);
        }
        if (std::smatch match; winner.empty() && std::regex_search(screen, match, wins))
            winner = match.str();
        if (std::smatch match; std::regex_search(screen, match, result))
            outcome = match.str();
        return !outcome.empty() && screen.find("] Retry") != std::string::npos;
    };
    Keys("Right");
    const auto deadline = Clock::now() + std::chrono::minutes(3);
    while (!look() && Clock::now() < deadline) {
        // Back is away from the foe, as the fighter faces now.
        const bool facingRight = screen.find("1>") != std::string::npos;
        Keys(std::string(facingRight ? "Left" : "Right") + " x c z");
    }
    ASSERT_FALSE(outcome.empty()) << "the fight did not end:\n" << screen;
    EXPECT_LT(lowest.first, 100) << "player 1's life bar never moved";
    EXPECT_LT(lowest.second, 100) << "player 2's life bar never moved";
    if (!winner.empty()) {
        EXPECT_EQ(winner.rfind(outcome == "You win!" ? "Player 1: " : "Player 2: ", 0), 0u)
            << winner << " / " << outcome;
    }

    // The versus result over the fight; Ctrl-C leaves the game cleanly.
    Keys("C-c");
    EXPECT_TRUE(Exited(30));
    // The log went to its file, never onto the screen.
    EXPECT_TRUE(fs::exists(dir / "data" / "fightgame.log"));
    EXPECT_EQ(seen.find("[info]"), std::string::npos);
}

// A jab that lands or is blocked shows: the move's name under its fighter, and the event line.
// Then a terminal too small for the fight is asked to grow, and the fight comes back.
TEST_F(TerminalTmuxTest, AJabShowsOnTheArenaAndOnTheEventLine) {
    StartAtTheMainMenu();
    IntoAVersusFight();
    // The button plays one of Valdrin's own moves, which one by the direction held with it; a
    // move's name is capitalised where the other states ("guard", "hit") are not.
    const std::string move = "[A-Z][A-Za-z]+( [A-Z][A-Za-z]+)*";
    const std::regex event("Player 1: " + move + " (hits|blocked)");
    const std::regex state(R"(\|[_12<>()]+\| *\n +(\S.*)?)" + move);
    bool sawState = false;
    std::string screen;
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < deadline) {
        screen = Screen();
        sawState = sawState || std::regex_search(screen, state);
        if (std::regex_search(screen, event) && sawState)
            break;
        // Towards the foe, then a jab.
        const bool facingRight = screen.find("1>") != std::string::npos;
        Keys(std::string(facingRight ? "Right" : "Left") + " z");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        screen = Screen();
        sawState = sawState || std::regex_search(screen, state);
    }
    EXPECT_TRUE(sawState) << "no move under the arena:\n" << screen;
    ASSERT_TRUE(std::regex_search(screen, event)) << "no hit on the event line:\n" << screen;

    // The fight waits, paused, while the player answers q.
    Keys("q");
    WaitFor("Quit the game?");
    WaitFor("Esc: back to the fight");
    Keys("n");
    Press("Resume", "P or Esc: pause");

    Tmux("resize-window -t game -x 40 -y 12");
    WaitFor("Make the terminal at least 60 x");
    EXPECT_EQ(Screen().find("Player 1  Valdrin"), std::string::npos);
    Tmux("resize-window -t game -x 110 -y 36");
    WaitFor("Player 1  Valdrin");
    // The fight it could not show waited, paused.
    WaitFor("Esc: back to the fight");
}

// ? opens the help, any key closes it; the store's page is said to be opened; q asks before
// quitting and leaves on y.
TEST_F(TerminalTmuxTest, TheHelpAndTheQuestionBeforeQuitting) {
    StartAtTheMainMenu();
    EXPECT_EQ(Screen().find("Esc: back"), std::string::npos) << "Esc does nothing here";
    Keys("?");
    WaitFor("Any key closes this help.");
    EXPECT_NE(Screen().find("V or I            ultimate"), std::string::npos);
    Keys("x");
    WaitFor("] Versus");
    Keys("F1");
    WaitFor("Any key closes this help.");
    Keys("Enter");
    WaitFor("] Versus");
    // A page the phone would open is said on the status line.
    Press("More games", "Go to the store");
    Press("Go to the store", "Opened market://details?id=net.fightgame.arena");
    Keys("q");
    WaitFor("Quit the game?");
    Keys("n");
    WaitFor("Not quitting.");  // until the next key
    EXPECT_NE(Screen().find("] Go to the store"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "exit.txt"));
    Keys("q");
    WaitFor("Quit the game?");
    Keys("y");
    EXPECT_TRUE(Exited(30));
}

// The stage chooser comes with "<", ">" and Ready, and Back gets pressable later: Ready keeps
// its number, and that number presses it.
TEST_F(TerminalTmuxTest, NumbersHoldWhileTheStageChooserIsShown) {
    StartAtTheMainMenu();
    Press("Versus", "Beginner");
    Press("Beginner", "Pick your fighter (player 1)");
    Press("Valdrin", "Now pick the computer's fighter (player 2)");
    Press("Valdrin", "] Ready");
    const std::regex ready(R"(\[(\d+)\] Ready)");
    std::smatch match;
    std::string first = Screen();
    ASSERT_TRUE(std::regex_search(first, match, ready)) << first;
    const std::string number = match[1].str();
    // Long after Back came back, the same number.
    const std::string later = WaitFor(
        [](const std::string& s) { return std::regex_search(s, std::regex(R"(\[\d+\] Back)")); },
        30, "Back pressable");
    ASSERT_TRUE(std::regex_search(later, match, ready)) << later;
    EXPECT_EQ(match[1].str(), number) << first << "\n" << later;
    Keys(number);
    WaitFor("] Fight!");
}

// At the smallest size a screen scrolls: a new screen opens on its own first control, not on the
// upper bar's that were pressable first, so the pick shows whose it is.
TEST_F(TerminalTmuxTest, AtTheSmallestSizeANewScreenOpensAtItsTop) {
    StartAtTheMainMenu();
    Tmux("resize-window -t game -x 40 -y 12");
    WaitFor("(more)");
    Press("Versus", "Beginner");
    Press("Beginner", "] Valdrin");
    WaitFor("Pick your fighter (player 1)", 30);
    EXPECT_NE(Screen().find("[1] Back"), std::string::npos) << Screen();
}

// Bytes typed into the pane as they are (hex), as a terminal with the keyboard enhancement sends
// them.
std::string Hex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char cell[4];
        std::snprintf(cell, sizeof cell, "%02x ", c);
        out += cell;
    }
    return out;
}

// A terminal that answers the enhancement query reports releases: back is held from its press
// to its release, with no repeats at all in between, and Ctrl-C comes as a key event.
TEST_F(TerminalTmuxTest, WithKeyReleasesAHoldLastsUntilTheRelease) {
    StartAtTheMainMenu();
    IntoAVersusFight();
    Keys("-H " + Hex("\x1b[?1u"));  // the answer tmux itself does not give
    WaitFor("Fight!");
    const std::string screen = Screen();
    const bool facingRight = screen.find("1>") != std::string::npos;
    const std::string back = facingRight ? "D" : "C";
    Keys("-H " + Hex("\x1b[1;1:1" + back));
    // Long after a keystroke alone would have been let go, back still guards.
    const auto pressed = Clock::now();
    const std::regex guarding(R"(\|[_12<>]+\| *\n +(\S.*)?(guard|blocks))");
    bool guarded = false;
    while (Clock::now() - pressed < std::chrono::milliseconds(2500)) {
        const std::string now = Screen();
        if (Clock::now() - pressed > std::chrono::milliseconds(1200) &&
            std::regex_search(now, guarding))
            guarded = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(guarded) << "back was let go before its release:\n" << Screen();
    Keys("-H " + Hex("\x1b[1;1:3" + back));
    Keys("-H " + Hex("\x1b[99;5u"));
    EXPECT_TRUE(Exited(30));
}

}  // namespace
