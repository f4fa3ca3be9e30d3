/*
 * Builds the path of the record's file and clears its leftover temporary files, skipping the sweep
 * while the path is the one swept last.
 */
#include "services/storage/LocalFileStorage.h"

namespace TesmaroSystem {

std::string LocalFileStorage::Path() const {
    return Engine::Application::persistentDataPath() + "/" + fileName;
}

void LocalFileStorage::RemoveLeftovers() {
    if (sweptPath == Path())
        return;
    // Only the last path is remembered, so a changed fileName makes the next call sweep again.
    sweptPath = Path();
    if (const int removed = Engine::Files::RemoveLeftoverTemporaries(sweptPath); removed > 0)
        Engine::Log::InfoFormat("Removed {0} temporary files that an interrupted save left of {1}",
                                removed, fileName);
}

}  // namespace TesmaroSystem
