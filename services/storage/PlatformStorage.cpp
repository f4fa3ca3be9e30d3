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
        pendingGameToSave = game;
        return;
    }
    Engine::Log::Info("Starting new save");
    gameType = type;
    StartSaveData(TesmaroUtils::SerializeObject(game, type));
}

void PlatformStorage::StartLoadData() {
    isLoading = true;
    LoadData();
    // Counted after the call: a back end that answered inside it leaves nothing to time out.
    ++loadIdCount;
    StartRoutine(StartLoadTimeout(loadIdCount));
}

void PlatformStorage::StartSaveData(std::vector<std::uint8_t> bytes) {
    isSaving = true;
    SaveData(std::move(bytes));
    ++saveIdCount;
    StartRoutine(StartSaveTimeout(saveIdCount));
}

Engine::Routine PlatformStorage::StartLoadTimeout(std::int32_t loadId) {
    co_await Engine::WaitForSeconds(timeout);
    if (isLoading && loadIdCount == loadId)
        NotifyDataLoadFail("Load timeout");
}

Engine::Routine PlatformStorage::StartSaveTimeout(std::int32_t saveId) {
    co_await Engine::WaitForSeconds(timeout);
    if (isSaving && saveIdCount == saveId)
        NotifyDataSaveFail("Save timeout");
}

void PlatformStorage::NotifyDataLoaded(std::span<const std::uint8_t> bytes) {
    if (!isLoading)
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
        OnGameLoadFail(fmt::format("The stored data is not a readable {0}: {1}",
                                   gameType.FullName(), e.what()));
        return;
    }
    OnGameLoadSuccess(record);
}

void PlatformStorage::NotifyDataLoadFail(const std::string& message) {
    if (!isLoading)
        return;
    Engine::Log::Info("NotifyDataLoadFail");
    isLoading = false;
    OnGameLoadFail(message);
}

void PlatformStorage::NotifyDataLoadEmpty() {
    if (!isLoading)
        return;
    Engine::Log::Info("NotifyDataLoadEmpty");
    isLoading = false;
    OnEmptyGameLoad();
}

void PlatformStorage::NotifyDataSaveSuccess() {
    if (!isSaving)
        return;
    OnDataSaved(RequestResult::Success, "");
}

void PlatformStorage::NotifyDataSaveFail(const std::string& message) {
    OnDataSaved(RequestResult::Fail, message);
}

void PlatformStorage::OnDataSaved(RequestResult result, const std::string& message) {
    isSaving = false;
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
            if (error.empty())
                error = "The record could not be written";
        }
        if (error.empty()) {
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
