/*
 * Keeps the saved game in one local file, shifting each byte up on the way out and back down on
 * the way in. Both methods clear leftovers first, do the file work at once and report before they
 * return; a missing file counts as empty, an unreadable one as a failure.
 */
#include "services/storage/StandaloneEncryptedStorage.h"

namespace TesmaroSystem {

void StandaloneEncryptedStorage::LoadData() {
    RemoveLeftovers();
    const std::string path = Path();
    if (!Engine::Files::Exists(path)) {
        NotifyDataLoadEmpty(RunningLoadId());
        return;
    }
    std::optional<std::string> content = Engine::Files::ReadAllBytes(path);
    if (!content) {
        NotifyDataLoadFail(RunningLoadId(), "File load error");
        return;
    }
    std::vector<std::uint8_t> bytes(content->begin(), content->end());
    // Undoes the shift with wrap-around: with 7, a byte of 250 was saved as 257, cut to 1, and
    // here 1 - 7 = -6 is cut back to 250.
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(b - byteShift);
    NotifyDataLoaded(RunningLoadId(), bytes);
}

void StandaloneEncryptedStorage::SaveData(std::vector<std::uint8_t> bytes) {
    RemoveLeftovers();
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(b + byteShift);
    // Replaced atomically: a crash mid-save leaves the previous game, never a cut one.
    if (Engine::Files::WriteAllBytesAtomic(Path(), std::string(bytes.begin(), bytes.end())))
        NotifyDataSaveSuccess(RunningSaveId());
    else
        NotifyDataSaveFail(RunningSaveId(), "File save error");
}

}  // namespace TesmaroSystem
