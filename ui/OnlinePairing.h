#pragma once

#include "flow/GameManager.h"

#if __has_include("flow/GameHost.h")
#include "flow/GameClient.h"
#include "flow/GameHost.h"
#define FIGHTGAME_HAS_PAIRING 1
#endif

// The fighter pick's calls into this device's side of a local-network pairing.
namespace OnlinePairing {

// This device's final pick: its fighter goes to its side, which sends its ready message.
inline void HandOverPick(GameManager& game, int characterId) {
#ifdef FIGHTGAME_HAS_PAIRING
    if (game.isNetworkHost) {
        if (GameHost* host = game.Get<GameHost>()) {
            host->SetLocalCharacterId(characterId);
            host->SendReadyMessage();
        }
    } else if (GameClient* client = game.Get<GameClient>()) {
        client->SetLocalCharacterId(characterId);
        client->SendReadyMessage();
    }
#else
    (void)game;
    Engine::Log::WarningFormat("No local-network pairing to hand fighter {0} to", characterId);
#endif
}

inline void ShutDown(GameManager& game) {
#ifdef FIGHTGAME_HAS_PAIRING
    if (game.isNetworkHost) {
        if (GameHost* host = game.Get<GameHost>())
            host->Deinitialize();
    } else if (GameClient* client = game.Get<GameClient>()) {
        client->Deinitialize();
    }
#else
    (void)game;
#endif
}

}  // namespace OnlinePairing
