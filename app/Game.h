#pragma once

#include <optional>
#include <string>

struct GameOptions {
    std::string dataDir;
    std::string assetsDir;
    std::optional<double> seconds;  // run this long, then exit (not with a script)
    std::string scriptPath;         // commands from this file; "-": standard input
    std::string autopilot;          // player 1 fights on its own at this level (empty: off)
};

// The user's data home folder for the game (XDG_DATA_HOME or ~/.local/share).
std::string DefaultDataDir();

// Boots the engine, loads the scene at build index 0 and plays on the simulated clock: from a
// script, for a number of seconds, interactively when standard input is a terminal, or else
// from the commands on standard input. Returns the exit code (0, 1: a script line failed,
// 2: usage error).
int RunGame(const GameOptions& options);
