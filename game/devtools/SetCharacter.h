#pragma once

#include "platform/fight/CharacterInfo.h"

class GameCharacter;

// Copies a downloaded fighter into a package character record: its model template and avatar,
// and its portrait as both profile pictures. The record's other fields stay as they are.
void SetCharacter(Fight::CharacterInfo& record, const GameCharacter& fighter);

// The linked devices' pair, the same on both in the host's order: the host's fighter is the
// package's first record and player 1, the client's the second; each record takes its fighter
// whole (as a fight launch writes it) with the network fight's life points, and the fight's
// picks follow, so both devices show and report one fight.
void SetNetworkFighters(const GameCharacter& hostFighter, const GameCharacter& clientFighter);
