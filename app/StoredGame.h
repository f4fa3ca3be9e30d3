#pragma once

#include <string>

#include "game/content/SavedData.h"

// The saved game of a player who has been through the first run: English, 50 gems, sound on,
// the starter fighter unlocked at level 3.
SavedData StarterGame(int starterId);

// Stores the game as the guest identity keeps it in the data folder (created on demand),
// replacing any stored one; false when it cannot be written.
bool WriteGuestGame(const std::string& dataDir, const SavedData& game);
