#pragma once

#include <optional>
#include <string>

struct GameOptions {
    std::string dataDir;
    std::string assetsDir;
    std::optional<double> seconds;
    std::string autopilot;  // player 1 played by the computer at this level (empty: the player)
};

// The user's data home folder for the game (XDG_DATA_HOME or ~/.local/share).
std::string DefaultDataDir();

// Boots the engine, loads the scene at build index 0 and runs frames on the simulated clock.
int RunGame(const GameOptions& options);
