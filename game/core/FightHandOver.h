#pragma once

// What the menus and the fight hand to each other across scene loads. The screens that own
// these fields derive from them, so they are still CharacterPickScreen::player1CharacterID and
// FightScreen::isStart; the network sides and the fight read them here, below every screen.

// The two picks, handed over to the fight.
struct FighterPicks {
    static inline int player1CharacterID = 0;
    static inline int player2CharacterID = 0;
};

// Whether the fight screen introduces a fight or reports one, and the report's result.
struct FightScreenState {
    // The player of this device won the last fight (the in-fight interface records it; on the
    // client of an online fight that player is the package's player 2).
    static inline bool playerWon = false;
    // True: the screen introduces a fight; false: it reports one.
    static inline bool isStart = false;
};
