/*
 * Waits, frame by frame, for the other side's ready flag, then passes both picks and the stage to
 * RequestFight.
 */
#include "flow/OnlineMenuSceneManager.h"

#include "flow/GameClient.h"
#include "flow/GameHost.h"

Engine::Routine OnlineMenuSceneManager::StartWaitingForHost() {
    while (!isHostReady)
        co_await Engine::NextFrame();
    GameClient* client = gameClient.Get();
    if (client == nullptr)
        co_return;
    // The host's pick comes first on both devices: remote here, local in StartWaitingForClient.
    RequestFight(client->RemoteCharacterId(), client->LocalCharacterId(), client->StageId());
}

Engine::Routine OnlineMenuSceneManager::StartWaitingForClient() {
    while (!isClientReady)
        co_await Engine::NextFrame();
    GameHost* host = gameHost.Get();
    if (host == nullptr)
        co_return;
    RequestFight(host->LocalCharacterId(), host->RemoteCharacterId(), host->StageId());
}

void OnlineMenuSceneManager::RequestFight(int, int, int) {}
