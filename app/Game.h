#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/ScriptRunner.h"

struct GameOptions {
    std::optional<std::string> dataDir;  // absent: the default; given empty, it names no folder
    std::string assetsDir;
    std::optional<double> seconds;  // run this long, then exit (not with a script)
    std::string scriptPath;         // commands from this file; "-": standard input
    std::string autopilot;          // player 1 fights on its own at this level (empty: off)
    double speed = 0;               // frames follow the wall clock at this speed (0: free)
    // The local-network play: one address for the broadcast and every listening socket (a
    // loopback address lets two games on one machine play each other), and its ports.
    std::string lanAddress;
    std::optional<std::uint16_t> lanDiscoveryPort;
    std::optional<std::uint16_t> lanPort;
    std::optional<std::uint16_t> fightPort;
    std::string timeServer;  // HOST[:PORT] of the network time server (empty: the default)
    bool verbose = false;  // every log line on standard error too (it always goes to the log file)
    // The engine's random draws start from this seed (tests); empty: the system's entropy.
    std::optional<std::uint32_t> seed;
};

// The user's data home folder for the game (XDG_DATA_HOME or ~/.local/share).
std::string DefaultDataDir();

// The built-in tour: the script played when there is no terminal and no script.
std::string TourScriptPath();

// Boots the engine, loads the scene at build index 0 and plays: from a script (standard input
// with "-") or for a number of seconds on the simulated clock, printing the screens as lines;
// full-screen in real time when standard input and output are a terminal (typed lines when
// only the input is); with no terminal and no script it plays the tour. The log goes to a file
// in the data folder. Returns the exit code (0, 1: a script line failed or the data folder
// cannot be used, 2: usage error).
int RunGame(const GameOptions& options);

// The tour, on a temporary data folder that holds a stored game with one fighter, its screens
// printed to `out`; `costs`, when given, receives the processor time of its frames and of its
// view. The exit code as RunGame's.
int PlayTour(const GameOptions& options, std::ostream& out, ScriptRunner::Costs* costs = nullptr);
