#pragma once

#include "services/storage/RecordType.h"

namespace TesmaroSystem {

// Loads and saves the game record. Implementers also hold the events OnGameLoadSuccess (the
// record, possibly null), OnGameLoadFail (message), OnEmptyGameLoad, OnGameSaveSuccess and
// OnGameSaveFail (message), subscribed directly.
class IPersistentGame {
public:
    virtual ~IPersistentGame() = default;
    virtual void Load(RecordType gameType) = 0;
    // Stores the record under its own type.
    virtual void Save(const Record& game) = 0;
    virtual void ShowSavedGames() = 0;
};

}  // namespace TesmaroSystem
