#pragma once

#include <optional>
#include <string>
#include <vector>

class CustomBattleGUI;

// What a player sees of a running fight: each side's name, life and gauge as the in-fight
// interface's bars show them, won rounds, place, facing and state in the arena, the alerts the
// interface shows now (each for its own time), the latest events and the timer.
struct FightView {
    struct Side {
        std::string name;
        float life = 0;   // the life bar's fill, 0 to 1
        float gauge = 0;  // the gauge bar's fill, 0 to 1
        int roundsWon = 0;
        float x = 0;
        bool airborne = false;
        int facing = 1;     // +1 right, -1 left
        std::string alert;  // the interface's alert on this side, while it is shown
        // What the fighter does now, as a player would name it: the move it plays by its name,
        // "guard" (holding back), "blocks", "hit", "down"...; empty while it just stands.
        std::string state;

        friend bool operator==(const Side&, const Side&) = default;
    };

    // A projectile in flight.
    struct Shot {
        float x = 0;
        bool airborne = false;  // fired from a jump, above the ground's row
        int direction = 1;      // +1 right, -1 left

        friend bool operator==(const Shot&, const Shot&) = default;
    };

    Side player1;
    Side player2;
    std::vector<Shot> shots;
    float left = -1, right = 1;  // the arena's bounds
    std::string timer;
    std::string stage;  // the stage's name, as the stage choice shows it
    std::string alert;  // the interface's main alert, while it is shown
    int round = 0;
    int roundsToWin = 0;
    bool paused = false;
    std::vector<std::string> events;  // the latest hits, blocks and misses, oldest first

    // The running fight as its interface shows it; none when no fight runs or it has no
    // interface on screen.
    static std::optional<FightView> Capture(const CustomBattleGUI& gui);
    // Marks the shots in flight on the arena's two rows (the air above, the ground), which span
    // the arena's bounds; a fighter's own mark stays over a shot at its place.
    void DrawShots(std::string& air, std::string& ground) const;

    friend bool operator==(const FightView&, const FightView&) = default;
};
