#include "services/storage/NativeGooglePlayStorage.h"

#include <utility>

#include "platform/services/SavedGames.h"
#include "services/identity/IdentityManager.h"

namespace TesmaroSystem {

using PlatformServices::SavedGame;
using PlatformServices::SavedGameMetadata;
using PlatformServices::SavedGames;
using PlatformServices::SavedGamesError;

void NativeGooglePlayStorage::OnEnable() {
    if (IdentityManager* manager = IdentityManager::Instance()) {
        manager->OnConnectionChange.Remove(
            this, &NativeGooglePlayStorage::IdentityManager_OnConnectionChange);
        manager->OnConnectionChange.Add(
            this, &NativeGooglePlayStorage::IdentityManager_OnConnectionChange);
    }
}

void NativeGooglePlayStorage::OnApplicationPause(bool paused) {
    if (paused)
        wasPaused = true;
}

void NativeGooglePlayStorage::LoadData() {
    Engine::Ref<NativeGooglePlayStorage> self(this);
    SavedGames::FetchAll([self](bool listed, const std::vector<SavedGameMetadata>& games,
                                const SavedGamesError& listError) {
        NativeGooglePlayStorage* storage = self.Get();
        if (storage == nullptr)
            return;
        if (!listed)
            return storage->NotifyDataLoadFail(listError.FullMessage());
        if (games.empty())
            return storage->NotifyDataLoadEmpty();
        SavedGames::OpenWithAutomaticConflictResolution(
            games.front().title,
            [self](bool opened, const SavedGame& game, const SavedGamesError& openError) {
                NativeGooglePlayStorage* storage = self.Get();
                if (storage == nullptr)
                    return;
                if (!opened) {
                    const std::string message = openError.FullMessage();
                    storage->NotifyDataLoadFail(message);
                    Engine::Log::Info("Open Snapshots Failed: " + message);
                    return;
                }
                Engine::Log::Info("We have snapshot, reading data...");
                SavedGames::ReadBinaryData(
                    game, [self](bool read, const std::vector<std::uint8_t>& bytes,
                                 const SavedGamesError& readError) {
                        NativeGooglePlayStorage* storage = self.Get();
                        if (storage == nullptr)
                            return;
                        if (!read)
                            return storage->NotifyDataLoadFail(readError.FullMessage());
                        if (bytes.empty())
                            return storage->NotifyDataLoadEmpty();
                        storage->NotifyDataLoaded(bytes);
                    });
            });
    });
}

void NativeGooglePlayStorage::SaveData(std::vector<std::uint8_t> bytes) {
    // The base numbers this save once SaveData returns.
    const std::int32_t saveId = SaveIdCount() + 1;
    if (wasPaused) {
        pendingDataToSave = std::move(bytes);
        thereIsPendingDataToSave = true;
        pendingSaveId = saveId;
        return;
    }
    WriteSave(std::move(bytes), saveId);
}

void NativeGooglePlayStorage::WriteSave(std::vector<std::uint8_t> bytes, std::int32_t saveId) {
    Engine::Ref<NativeGooglePlayStorage> self(this);
    SavedGames::FetchAll([self, saveId, bytes = std::move(bytes), newTitle = fileName](
                             bool listed, const std::vector<SavedGameMetadata>& games,
                             const SavedGamesError& listError) mutable {
        NativeGooglePlayStorage* storage = self.Get();
        if (storage == nullptr)
            return;
        if (!listed)
            return storage->ReportSave(saveId, false, listError.FullMessage());
        // The game a load reads.
        const std::string title = games.empty() ? newTitle : games.front().title;
        SavedGames::OpenWithAutomaticConflictResolution(
            title,
            [self, saveId, bytes = std::move(bytes)](bool opened, const SavedGame& game,
                                                     const SavedGamesError& openError) mutable {
                NativeGooglePlayStorage* storage = self.Get();
                if (storage == nullptr)
                    return;
                if (!opened)
                    return storage->ReportSave(saveId, false, openError.FullMessage());
                SavedGames::CommitUpdate(
                    game, std::move(bytes),
                    [self, saveId](bool committed, const SavedGamesError& commitError) {
                        if (NativeGooglePlayStorage* storage = self.Get())
                            storage->ReportSave(saveId, committed, commitError.FullMessage());
                    });
            });
    });
}

void NativeGooglePlayStorage::ReportSave(std::int32_t saveId, bool success,
                                         const std::string& message) {
    // A save that has already ended (its time-out) is not reported: its result would complete
    // whichever save runs now.
    if (!IsSaving() || SaveIdCount() != saveId)
        return;
    if (success)
        NotifyDataSaveSuccess();
    else
        NotifyDataSaveFail(message);
}

void NativeGooglePlayStorage::IdentityManager_OnConnectionChange(LoginStatus status) {
    if (status == LoginStatus::Connected && wasPaused && thereIsPendingDataToSave) {
        wasPaused = false;
        thereIsPendingDataToSave = false;
        std::vector<std::uint8_t> bytes = std::move(pendingDataToSave);
        pendingDataToSave.clear();
        WriteSave(std::move(bytes), pendingSaveId);
    }
    wasPaused = false;
}

std::shared_ptr<Engine::Texture2D> NativeGooglePlayStorage::MakeScreenShot() {
    auto texture = std::make_shared<Engine::Texture2D>(5, 5, Engine::TextureFormat::RGB24);
    texture->ReadPixels(Engine::Rect(0, 0, 5, 5), 0, 0);
    texture->Apply();
    return texture;
}

void NativeGooglePlayStorage::ShowSavedGames() {
    Engine::Ref<NativeGooglePlayStorage> self(this);
    SavedGames::ShowSelectSavedGameUI(
        kPickerTitle, [self](bool shown, const SavedGamesError& error) {
            NativeGooglePlayStorage* storage = self.Get();
            if (storage == nullptr)
                return;
            if (shown)
                storage->NotifyDataSaveSuccess();
            else
                storage->OnDataSaved(RequestResult::Fail, error.FullMessage());
        });
}

}  // namespace TesmaroSystem
