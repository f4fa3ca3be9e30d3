#pragma once

class GameManager;

// The fighter pick's calls into this device's side of a local-network pairing (the host or
// the client, as the game manager says).
namespace OnlinePairing {

// This device's final pick: its fighter goes to its side, which sends its ready message.
void HandOverPick(GameManager& game, int characterId);
// Leaving the pick: this device's side stops whatever runs.
void ShutDown(GameManager& game);

}  // namespace OnlinePairing
