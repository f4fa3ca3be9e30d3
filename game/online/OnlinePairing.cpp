/*
 * Both calls go to the host side when isNetworkHost is set and otherwise to the client side;
 * without that side they do nothing.
 */
#include "game/online/OnlinePairing.h"

#include "game/core/GameManager.h"
#include "game/online/GameClient.h"
#include "game/online/GameHost.h"

namespace OnlinePairing {

void HandOverPick(GameManager& game, int characterId) {
    if (game.isNetworkHost) {
        if (GameHost* host = game.Get<GameHost>()) {
            // The fighter is set before the send so that the message can carry it.
            host->SetLocalCharacterId(characterId);
            host->SendReadyMessage();
        }
    } else if (GameClient* client = game.Get<GameClient>()) {
        client->SetLocalCharacterId(characterId);
        client->SendReadyMessage();
    }
}

void ShutDown(GameManager& game) {
    if (game.isNetworkHost) {
        if (GameHost* host = game.Get<GameHost>())
            host->Deinitialize();
    } else if (GameClient* client = game.Get<GameClient>()) {
        client->Deinitialize();
    }
}

}  // namespace OnlinePairing
