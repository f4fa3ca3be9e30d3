/*
 * Carries a request from Load or Save through StartLoadData or StartSaveData to the back end, and
 * its answer through the Notify methods to an event. The flags isLoading and isSaving say what
 * runs, and the two counters tell its answer from a late one. Both flags change before the back
 * end or a subscriber is called, because either may call back in at once. OnDataSaved picks up
 * parked work.
 */
#include "services/storage/PlatformStorage.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "services/TesmaroUtils.h"

namespace TesmaroSystem {

void PlatformStorage::Load(RecordType type) {
    gameType = type;
    if (isLoading) {
        Engine::Log::Info("Load. Already loading");
        return;
    }
    if (isSaving) {
        Engine::Log::Info("Load. saving in progress");
        thereIsPendingLoad = true;
        return;
    }
    Engine::Log::Info("New load");
    StartLoadData();
}

void PlatformStorage::Save(const Record& game) {
    SaveWithType(game, game.Type());
}

void PlatformStorage::SaveWithType(const Record& game, RecordType type) {
    if (isLoading) {
        Engine::Log::Info("Save. Loading in progress");
        OnGameSaveFail("Loading already in progress");
        return;
    }
    if (isSaving) {
        Engine::Log::Info("Save. Already saving");
        // A newer save replaces the parked one: if B and then C arrive while A runs, C is written
        // next and B gets no event.
        pendingGameToSave = game;
        return;
    }
    Engine::Log::Info("Starting new save");
    gameType = type;
    // The record is serialized before StartSaveData runs, so an exception leaves isSaving false
    // and uses up no id.
    StartSaveData(TesmaroUtils::SerializeObject(game, type));
}

void PlatformStorage::StartLoadData() {
    // Numbered before the call, so the back end can tie its report to this load; a report
    // made inside the call ends the load before its time-out starts, which then finds nothing.
    const std::int32_t loadId = ++loadIdCount;
    isLoading = true;
    lastLoadDamaged = false;
    LoadData();
    StartRoutine(StartLoadTimeout(loadId));
}

void PlatformStorage::StartSaveData(std::vector<std::uint8_t> bytes) {
    const std::int32_t saveId = ++saveIdCount;
    isSaving = true;
    SaveData(std::move(bytes));
    StartRoutine(StartSaveTimeout(saveId));
}

Engine::Routine PlatformStorage::StartLoadTimeout(std::int32_t loadId) {
    co_await Engine::WaitForSeconds(timeout);
    // The timer is not cancelled when its load ends. With a timeout of 10, if load 1 ends at 3
    // seconds and load 2 starts at 4, timer 1 wakes at 10, sees id 2 and leaves it alone.
    if (isLoading && loadIdCount == loadId)
        NotifyDataLoadFail(loadId, "Load timeout");
}

Engine::Routine PlatformStorage::StartSaveTimeout(std::int32_t saveId) {
    co_await Engine::WaitForSeconds(timeout);
    if (isSaving && saveIdCount == saveId)
        NotifyDataSaveFail(saveId, "Save timeout");
}

bool PlatformStorage::RunningLoad(std::int32_t loadId) const {
    // The id alone is not enough: the counter moves when a request starts, so it still matches
    // after that request has ended.
    if (isLoading && loadId == loadIdCount)
        return true;
    Engine::Log::InfoFormat("Dropped the late answer of load {0}: it has ended", loadId);
    return false;
}

bool PlatformStorage::RunningSave(std::int32_t saveId) const {
    if (isSaving && saveId == saveIdCount)
        return true;
    Engine::Log::InfoFormat("Dropped the late answer of save {0}: it has ended", saveId);
    return false;
}

void PlatformStorage::NotifyDataLoaded(std::int32_t loadId, std::span<const std::uint8_t> bytes) {
    if (!RunningLoad(loadId))
        return;
    isLoading = false;
    if (bytes.empty()) {
        OnGameLoadSuccess(Record());
        return;
    }
    Record record;
    try {
        record = TesmaroUtils::DeserializeObject(bytes, gameType);
    } catch (const std::exception& e) {
        lastLoadDamaged = true;
        OnGameLoadFail(fmt::format("The stored data is not a readable {0}: {1}",
                                   gameType.FullName(), e.what()));
        return;
    }
    // Raised outside the try, so an exception from a subscriber is not taken for damaged data.
    OnGameLoadSuccess(record);
}

void PlatformStorage::NotifyDataLoadFail(std::int32_t loadId, const std::string& message) {
    if (!RunningLoad(loadId))
        return;
    Engine::Log::Info("NotifyDataLoadFail");
    isLoading = false;
    OnGameLoadFail(message);
}

void PlatformStorage::NotifyDataLoadEmpty(std::int32_t loadId) {
    if (!RunningLoad(loadId))
        return;
    Engine::Log::Info("NotifyDataLoadEmpty");
    isLoading = false;
    OnEmptyGameLoad();
}

void PlatformStorage::NotifyDataSaveSuccess(std::int32_t saveId) {
    if (RunningSave(saveId))
        OnDataSaved(RequestResult::Success, "");
}

void PlatformStorage::NotifyDataSaveFail(std::int32_t saveId, const std::string& message) {
    if (RunningSave(saveId))
        OnDataSaved(RequestResult::Fail, message);
}

void PlatformStorage::OnDataSaved(RequestResult result, const std::string& message) {
    isSaving = false;
    // The slot is emptied before StartSaveData, since a report made inside SaveData re-enters this
    // method and would otherwise start the same record again.
    if (pendingGameToSave.HasValue()) {
        // The finished save is overtaken: only the parked one will be answered.
        Record parked = std::exchange(pendingGameToSave, Record());
        Engine::Log::Info("Starting new save");
        std::vector<std::uint8_t> bytes;
        std::string error;
        try {
            bytes = TesmaroUtils::SerializeObject(parked, gameType);
        } catch (const std::exception& e) {
            error = e.what();
            // An empty error means success below, so an exception without a message needs a text
            // of its own.
            if (error.empty())
                error = "The record could not be written";
        }
        if (error.empty()) {
            // A pending load keeps its flag here and waits until the parked save has ended too.
            StartSaveData(std::move(bytes));
            return;
        }
        // Nothing started: the parked save is answered here and a pending load goes on.
        OnGameSaveFail(error);
    } else if (result == RequestResult::Fail) {
        OnGameSaveFail(message);
    } else if (result == RequestResult::Success) {
        OnGameSaveSuccess();
    }
    if (thereIsPendingLoad) {
        thereIsPendingLoad = false;
        StartLoadData();
    }
}

}  // namespace TesmaroSystem
