/*
 * Logs load and screen requests and discards the bytes of a save, so a request made here keeps the
 * base busy for its whole time-out.
 */
#include "services/storage/NativeGameCenterStorage.h"

namespace TesmaroSystem {

void NativeGameCenterStorage::ShowSavedGames() {
    Engine::Log::Warning("ShowSavedGames called. GameCenter has no saved games GUI.");
}

void NativeGameCenterStorage::LoadData() {
    Engine::Log::Info("it subcribes to HandleActionSavesFetched");
}

void NativeGameCenterStorage::SaveData(std::vector<std::uint8_t> /*bytes*/) {}

}  // namespace TesmaroSystem
