/*
 * Chains asynchronous saved-game calls: list, open, then read or commit, each started from the
 * callback of the one before. The request id is taken when a request reaches this back end and
 * travels through every callback, so the base can drop an answer that comes after the time-out. A
 * save asked for after a pause is parked with its id, and the connection handler writes it on
 * Connected while the pause flag is still set. The callbacks check their reference to the
 * component before using it, as it may be gone when the answer comes.
 */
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
        // Removing first keeps a single subscription however often the component is enabled; with
        // two, one connection change would run the handler twice.
        manager->OnConnectionChange.Remove(
            this, &NativeGooglePlayStorage::IdentityManager_OnConnectionChange);
        manager->OnConnectionChange.Add(
            this, &NativeGooglePlayStorage::IdentityManager_OnConnectionChange);
    }
}

void NativeGooglePlayStorage::OnApplicationPause(bool paused) {
    // Resuming does not clear the flag. Only a connection change does, so a save made just after
    // the return to the foreground is still parked.
    if (paused)
        wasPaused = true;
}

void NativeGooglePlayStorage::LoadData() {
    Engine::Ref<NativeGooglePlayStorage> self(this);
    // Read now and captured, because by the time a callback runs the base may have timed this load
    // out and numbered a newer one.
    const std::int32_t loadId = RunningLoadId();
    SavedGames::FetchAll([self, loadId](bool listed, const std::vector<SavedGameMetadata>& games,
                                        const SavedGamesError& listError) {
        NativeGooglePlayStorage* storage = self.Get();
        if (storage == nullptr)
            return;
        if (!listed)
            return storage->NotifyDataLoadFail(loadId, listError.FullMessage());
        // A player without saved games is an empty load, not a failed one, so listeners get
        // OnEmptyGameLoad.
        if (games.empty())
            return storage->NotifyDataLoadEmpty(loadId);
        // Only the first listed game is opened; WriteSave picks its title the same way, which
        // keeps loads and saves on one game.
        SavedGames::OpenWithAutomaticConflictResolution(
            games.front().title,
            [self, loadId](bool opened, const SavedGame& game, const SavedGamesError& openError) {
                NativeGooglePlayStorage* storage = self.Get();
                if (storage == nullptr)
                    return;
                if (!opened) {
                    const std::string message = openError.FullMessage();
                    storage->NotifyDataLoadFail(loadId, message);
                    Engine::Log::Info("Open Snapshots Failed: " + message);
                    return;
                }
                Engine::Log::Info("We have snapshot, reading data...");
                SavedGames::ReadBinaryData(
                    game, [self, loadId](bool read, const std::vector<std::uint8_t>& bytes,
                                         const SavedGamesError& readError) {
                        NativeGooglePlayStorage* storage = self.Get();
                        if (storage == nullptr)
                            return;
                        if (!read)
                            return storage->NotifyDataLoadFail(loadId, readError.FullMessage());
                        // Caught here because the base would answer empty bytes with a success
                        // that carries a null record.
                        if (bytes.empty())
                            return storage->NotifyDataLoadEmpty(loadId);
                        // The base parses the bytes before this call returns, so the callback's
                        // buffer need not live any longer.
                        storage->NotifyDataLoaded(loadId, bytes);
                    });
            });
    });
}

void NativeGooglePlayStorage::SaveData(std::vector<std::uint8_t> bytes) {
    const std::int32_t saveId = RunningSaveId();
    // The base's time-out keeps running while the bytes wait: with the default 10 seconds, a
    // connection that returns after 15 still writes them, but the save has already been answered
    // as failed and the late report is dropped. A later save that is parked replaces both the
    // bytes and the id.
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
    // The title is copied now, so a change of fileName while the list is fetched does not affect
    // this save. The lambdas are mutable so that the bytes can be moved from step to step instead
    // of copied.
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

// Turns a result flag into one of the base's two save notifications; the message counts only on
// failure.
void NativeGooglePlayStorage::ReportSave(std::int32_t saveId, bool success,
                                         const std::string& message) {
    if (success)
        NotifyDataSaveSuccess(saveId);
    else
        NotifyDataSaveFail(saveId, message);
}

void NativeGooglePlayStorage::IdentityManager_OnConnectionChange(LoginStatus status) {
    // The flags are cleared and the bytes taken out before WriteSave. An answer given inside that
    // call can make the base start its own parked save, and SaveData must then find no pause, or
    // it would park that one too.
    if (status == LoginStatus::Connected && wasPaused && thereIsPendingDataToSave) {
        wasPaused = false;
        thereIsPendingDataToSave = false;
        std::vector<std::uint8_t> bytes = std::move(pendingDataToSave);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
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
            // The screen is no save: its answer never completes the save that runs.
            if (shown)
                return;
            const std::string message = error.FullMessage();
            // OnGameSaveFail does not say which request it answers, so raising it now would pass
            // for the end of the running save.
            if (storage->IsSaving())
                Engine::Log::WarningFormat("The saved-games screen failed: {0}", message);
            else
                storage->OnGameSaveFail(message);
        });
}

}  // namespace TesmaroSystem
