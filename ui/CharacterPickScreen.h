#pragma once

// The fighter pick's choice of the two fighters of the next fight, by catalogue identifier.
class CharacterPickScreen {
public:
    static inline int player1CharacterID = 0;
    static inline int player2CharacterID = 0;
};
