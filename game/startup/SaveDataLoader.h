#pragma once

#include <string>

#include "platform/engine/Engine.h"

namespace TesmaroSystem {
class IdentityManager;
class Record;
}  // namespace TesmaroSystem

// Loads the saved game through the identity manager into the game manager. Answers once per
// load through exactly one of OnLoad(true), OnLoad(false) or OnEmptyLoad.
class SaveDataLoader : public Engine::Component {
public:
    bool isIdentityGameLoaded = false;
    // The latest load failed on a stored game that cannot be read (a damaged one), not on
    // fetching it.
    bool storedGameDamaged = false;
    // Nothing is stored (or the stored bytes are empty).
    Engine::Event<> OnEmptyLoad;
    // True when a saved game was loaded, false when the load failed.
    Engine::Event<bool> OnLoad;

    void BeginLoad();

    void OnDestroy() override;

private:
    Engine::Routine StartLoading();
    void Unsubscribe();
    void IdentityManager_OnEmptyGameLoad();
    void IdentityManager_OnGameLoadFail(const std::string& message);
    void IdentityManager_OnGameLoadSuccess(const TesmaroSystem::Record& game);

    Engine::Ref<TesmaroSystem::IdentityManager> identity;
};
