/*
 * Turns the identity manager's three load events into one answer for the listener. StartLoading
 * puts the handlers on and asks for the game, then waits frame by frame until a handler raises
 * isIdentityGameLoaded. Each final handler takes all three off again before it answers, so a load
 * is answered once. The caller must lower isIdentityGameLoaded before BeginLoad.
 */
#include "game/startup/SaveDataLoader.h"

#include "game/content/SavedData.h"
#include "game/core/GameManager.h"
#include "services/identity/IdentityManager.h"
#include "services/storage/PlatformStorage.h"

using TesmaroSystem::IdentityManager;

void SaveDataLoader::BeginLoad() {
    StartRoutine(StartLoading());
}

Engine::Routine SaveDataLoader::StartLoading() {
    Engine::Log::Info("LOAD");
    // A verdict left from an earlier load must not colour this one.
    storedGameDamaged = false;
    identity = IdentityManager::Instance();
    if (!identity) {
        IdentityManager_OnGameLoadFail("No identity manager");
        co_return;
    }
    identity->OnEmptyGameLoad.Add(this, &SaveDataLoader::IdentityManager_OnEmptyGameLoad);
    identity->OnGameLoadFail.Add(this, &SaveDataLoader::IdentityManager_OnGameLoadFail);
    identity->OnGameLoadSuccess.Add(this, &SaveDataLoader::IdentityManager_OnGameLoadSuccess);
    identity->Load(TesmaroSystem::RecordType::Of<SavedData>());
    // If Load has answered inside the call, the flag is already up and the routine ends without
    // waiting a frame.
    while (!isIdentityGameLoaded)
        co_await Engine::NextFrame();
}

void SaveDataLoader::Unsubscribe() {
    if (!identity)
        return;
    identity->OnEmptyGameLoad.Remove(this, &SaveDataLoader::IdentityManager_OnEmptyGameLoad);
    identity->OnGameLoadFail.Remove(this, &SaveDataLoader::IdentityManager_OnGameLoadFail);
    identity->OnGameLoadSuccess.Remove(this, &SaveDataLoader::IdentityManager_OnGameLoadSuccess);
}

void SaveDataLoader::IdentityManager_OnEmptyGameLoad() {
    Unsubscribe();
    Engine::Log::Info("No saved game data found.");
    isIdentityGameLoaded = true;
    OnEmptyLoad();
}

void SaveDataLoader::IdentityManager_OnGameLoadFail(const std::string& message) {
    // Read before OnLoad is raised, since the listener chooses its popup by it. Without an
    // identity manager or storage it is false.
    storedGameDamaged =
        identity && identity->platformStorage && identity->platformStorage->LastLoadDamaged();
    Unsubscribe();
    Engine::Log::InfoFormat("Could not load the saved game data: {0}", message);
    isIdentityGameLoaded = true;
    OnLoad(false);
}

void SaveDataLoader::IdentityManager_OnGameLoadSuccess(const TesmaroSystem::Record& game) {
    if (!game.HasValue()) {
        // Zero stored bytes: nothing to load, as when nothing is stored.
        IdentityManager_OnEmptyGameLoad();
        return;
    }
    auto record = game.Share<SavedData>();
    // A record that holds another type counts as a failed load, and the game manager keeps the
    // data it had.
    if (!record) {
        IdentityManager_OnGameLoadFail(std::string("the stored record is not a ") +
                                       std::string(SavedData::kTypeName));
        return;
    }
    Unsubscribe();
    Engine::Log::Info("Saved game data was loaded successfully.");
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->SetsavedData(record);
    // Raised before the event, so that a listener which lowers the flag for another load does not
    // have it raised again behind its back.
    isIdentityGameLoaded = true;
    OnLoad(true);
}

void SaveDataLoader::OnDestroy() {
    // A load still running must not call back into a destroyed loader.
    Unsubscribe();
}
