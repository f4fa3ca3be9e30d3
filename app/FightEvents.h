#pragma once

#include <string>
#include <vector>

// The latest things that happened in the running fight, told as a player would say them
// ("Player 1: Jab hits", "Player 2: Kick blocked", "Player 1: Jab misses"), from the fighting
// package's move, hit and block events. Any move reads by its own name, whatever struck with it
// (a projectile's hit reads by its move as well). A new fight starts a new list.
class FightEvents {
public:
    static constexpr std::size_t kKept = 3;

    // Listens to the package's events, again after the package dropped its handlers (it does
    // when a fight's scene goes); cheap when already listening.
    static void Listen();
    // Looks at the fight once more: a move that ended without striking is told as a miss.
    static void Update();
    // The latest, oldest first.
    static const std::vector<std::string>& Latest();
    static void Clear();
};
