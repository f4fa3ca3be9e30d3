/*
 * Keeps the saved game in a plain local file and reports the outcome later from a coroutine.
 * LoadData and SaveData finish the file work before they return; only the report waits. The
 * request id and the outcome are passed to the coroutine by value, so the report does not depend
 * on what the file or the running id has become by then.
 */
#include "services/storage/StandaloneStorage.h"

#include <utility>

namespace TesmaroSystem {

void StandaloneStorage::ShowSavedGames() {
    Engine::Log::Warning("ShowSavedGames not implemented");
}

void StandaloneStorage::LoadData() {
    RemoveLeftovers();
    const std::string path = Path();
    if (!Engine::Files::Exists(path)) {
        // A missing file is no error: it ends in NotifyDataLoadEmpty, while a file that exists but
        // can't be read ends in NotifyDataLoadFail.
        StartRoutine(StartReportingLoad(RunningLoadId(), LoadOutcome::Missing, {}));
        return;
    }
    std::optional<std::string> content = Engine::Files::ReadAllBytes(path);
    if (!content) {
        StartRoutine(StartReportingLoad(RunningLoadId(), LoadOutcome::Error, {}));
        return;
    }
    StartRoutine(StartReportingLoad(RunningLoadId(), LoadOutcome::Read,
                                    std::vector<std::uint8_t>(content->begin(), content->end())));
}

void StandaloneStorage::SaveData(std::vector<std::uint8_t> bytes) {
    RemoveLeftovers();
    // Replaced atomically: a crash mid-save leaves the previous game, never a cut one.
    const bool saved =
        Engine::Files::WriteAllBytesAtomic(Path(), std::string(bytes.begin(), bytes.end()));
    // The write has already succeeded or failed here, so the new game can be on disk before its
    // success is reported.
    StartRoutine(StartReportingSave(RunningSaveId(), saved));
}

Engine::Routine StandaloneStorage::StartReportingLoad(std::int32_t loadId, LoadOutcome outcome,
                                                      std::vector<std::uint8_t> bytes) {
    co_await Engine::WaitForSeconds(artificialDelay);
    switch (outcome) {
        case LoadOutcome::Read:
            NotifyDataLoaded(loadId, bytes);
            break;
        case LoadOutcome::Error:
            NotifyDataLoadFail(loadId, "File load error");
            break;
        case LoadOutcome::Missing:
            NotifyDataLoadEmpty(loadId);
            break;
    }
}

Engine::Routine StandaloneStorage::StartReportingSave(std::int32_t saveId, bool saved) {
    co_await Engine::WaitForSeconds(artificialDelay);
    if (saved)
        NotifyDataSaveSuccess(saveId);
    else
        NotifyDataSaveFail(saveId, "File save error");
}

}  // namespace TesmaroSystem
