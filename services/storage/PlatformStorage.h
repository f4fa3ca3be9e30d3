#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "services/storage/IPersistentGame.h"
#include "services/storage/RecordType.h"

namespace TesmaroSystem {

// How a save ended, as handed to the save completion.
enum class RequestResult { Success = 0, Fail = 1, Empty = 2 };

// Base of every storage back end. It turns records into XML bytes and back, runs at most one
// load and one save at a time, parks one save and one load behind a running save, fails a
// request that outlives `timeout`, and answers through five events. A back end only moves
// bytes: it implements LoadData, SaveData and ShowSavedGames and reports through the Notify*
// operations, at once or in a later frame. Every report names the request it answers (the
// running id when LoadData or SaveData was called): a report for a request that has ended, by
// its time-out or otherwise, is logged and dropped, never taken as a newer request's answer.
class PlatformStorage : public Engine::Component, public IPersistentGame {
public:
    // Name of the stored file or record; written by the identity manager.
    std::string fileName;

    Engine::Event<const Record&> OnGameLoadSuccess;  // the record is null for empty bytes
    Engine::Event<const std::string&> OnGameLoadFail;
    Engine::Event<> OnEmptyGameLoad;
    Engine::Event<> OnGameSaveSuccess;
    Engine::Event<const std::string&> OnGameSaveFail;

    // Seconds of game time a load or a save may run before it is failed.
    float timeout = 10.0f;

    // Answers through exactly one load event; a call made while a load runs is dropped and
    // gets that load's answer.
    void Load(RecordType gameType) override;
    // Stores a record under its own type. A record that cannot be written throws
    // (XmlRecordError, or std::invalid_argument for a null record) before anything starts.
    void Save(const Record& game) override;
    void Save(const Record& game, RecordType type) { SaveWithType(game, type); }
    // The record is shared: a parked save writes it as it is when its turn comes.
    template <XmlRecordType T>
    void Save(std::shared_ptr<T> game) {
        SaveWithType(Record(std::move(game)), RecordType::Of<T>());
    }
    template <XmlRecordType T>
    void Save(const T& game) {
        SaveWithType(Record::Of(game), RecordType::Of<T>());
    }
    void ShowSavedGames() override = 0;

    // Request state, for the identity manager and tests.
    bool IsLoading() const { return isLoading; }
    bool IsSaving() const { return isSaving; }
    bool ThereIsPendingLoad() const { return thereIsPendingLoad; }
    bool HasPendingSave() const { return pendingGameToSave.HasValue(); }
    RecordType GameType() const { return gameType; }
    // Whether the latest load failed on the stored bytes themselves (they are not a readable
    // record: a damaged saved game), not on fetching them.
    bool LastLoadDamaged() const { return lastLoadDamaged; }
    // Whether this back end can set a damaged stored game aside (a file it can rename).
    virtual bool CanSetAsideDamagedGame() const { return false; }
    // Moves a damaged stored game aside, under a new name beside it, so that a new game can be
    // stored without losing it. The new name; empty when this back end cannot, or it failed.
    virtual std::string SetAsideDamagedGame() { return {}; }
    std::int32_t LoadIdCount() const { return loadIdCount; }
    std::int32_t SaveIdCount() const { return saveIdCount; }

protected:
    // Fetch the stored bytes and report through one of the load notifications.
    virtual void LoadData() = 0;
    // Store the bytes (the buffer is the back end's to change) and report through one of the
    // save notifications.
    virtual void SaveData(std::vector<std::uint8_t> bytes) = 0;

    // The id of the running load or save (of the last one when none runs); already the new
    // request's inside LoadData and SaveData.
    std::int32_t RunningLoadId() const { return loadIdCount; }
    std::int32_t RunningSaveId() const { return saveIdCount; }

    // Each acts only while the request `loadId` or `saveId` runs.
    void NotifyDataLoaded(std::int32_t loadId, std::span<const std::uint8_t> bytes);
    void NotifyDataLoadFail(std::int32_t loadId, const std::string& message);
    void NotifyDataLoadEmpty(std::int32_t loadId);
    void NotifyDataSaveSuccess(std::int32_t saveId);
    void NotifyDataSaveFail(std::int32_t saveId, const std::string& message);

private:
    // Whether the report of this request may act; a stale one is logged.
    bool RunningLoad(std::int32_t loadId) const;
    bool RunningSave(std::int32_t saveId) const;
    // The save completion of the running save.
    void OnDataSaved(RequestResult result, const std::string& message);
    void SaveWithType(const Record& game, RecordType type);
    void StartLoadData();
    void StartSaveData(std::vector<std::uint8_t> bytes);
    Engine::Routine StartLoadTimeout(std::int32_t loadId);
    Engine::Routine StartSaveTimeout(std::int32_t saveId);

    RecordType gameType;
    Record pendingGameToSave;
    bool isSaving = false;
    bool isLoading = false;
    bool lastLoadDamaged = false;
    bool thereIsPendingLoad = false;
    std::int32_t loadIdCount = 0;
    std::int32_t saveIdCount = 0;
};

}  // namespace TesmaroSystem
