#pragma once

#include <optional>
#include <string>
#include <string_view>

// Player 1 played by the fighting package's computer control, through player 1's pad, so the
// game still sees a human player: `level` is 0 to 5 or a level name (veryeasy, easy, normal,
// hard, veryhard, impossible), "off" gives the pad back. Returns an error text for anything else.
std::optional<std::string> SetAutopilot(std::string_view level);
