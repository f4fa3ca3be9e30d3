#pragma once

#include "platform/fight/CharacterInfo.h"

class GameCharacter;

// Copies a downloaded fighter into a package character record: its model template and avatar,
// and its portrait as both profile pictures. The record's other fields stay as they are.
void SetCharacter(Fight::CharacterInfo& record, const GameCharacter& fighter);
