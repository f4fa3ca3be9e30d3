#pragma once

// The menu screen that frames every offline fight. Its two flags carry the fight's state across
// the scene changes: whether the screen introduces a fight or reports one, and whether player 1
// won the last fight.
class FightScreen {
public:
    static inline bool isStart = false;
    static inline bool playerWon = false;
};
