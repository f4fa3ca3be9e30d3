#pragma once

#include "flow/GameClient.h"
#include "flow/GameHost.h"
#include "flow/GameManager.h"

// The fighter pick's calls into this device's side of a local-network pairing.
namespace OnlinePairing {

// This device's final pick: its fighter goes to its side, which sends its ready message.
inline void HandOverPick(GameManager& game, int characterId) {
    if (game.isNetworkHost) {
        if (GameHost* host = game.Get<GameHost>()) {
            host->SetLocalCharacterId(characterId);
            host->SendReadyMessage();
        }
    } else if (GameClient* client = game.Get<GameClient>()) {
        client->SetLocalCharacterId(characterId);
        client->SendReadyMessage();
    }
}

inline void ShutDown(GameManager& game) {
    if (game.isNetworkHost) {
        if (GameHost* host = game.Get<GameHost>())
            host->Deinitialize();
    } else if (GameClient* client = game.Get<GameClient>()) {
        client->Deinitialize();
    }
}

}  // namespace OnlinePairing
