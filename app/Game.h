#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct GameOptions {
    std::string dataDir;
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
};

// The user's data home folder for the game (XDG_DATA_HOME or ~/.local/share).
std::string DefaultDataDir();

// The built-in tour: the script played when there is no terminal and no script.
std::string TourScriptPath();

// Boots the engine, loads the scene at build index 0 and plays on the simulated clock: from a
// script (standard input with "-"), for a number of seconds, or interactively when standard
// input is a terminal. With no terminal and no script it plays the tour, on a temporary data
// folder that holds a stored game with one fighter. Returns the exit code (0, 1: a script line
// failed or the data folder cannot be used, 2: usage error).
int RunGame(const GameOptions& options);
