/*
 * Locates, renames and sweeps the file that holds the stored record. Path() reads fileName at the
 * moment of the call, so a new name redirects the other two methods at once. A damaged file stays
 * in the same folder under its new name.
 */
#include "services/storage/LocalFileStorage.h"

#include <fmt/format.h>

#include "foundation/DateTime.h"

namespace TesmaroSystem {

std::string LocalFileStorage::Path() const {
    return Engine::Application::persistentDataPath() + "/" + fileName;
}

std::string LocalFileStorage::SetAsideDamagedGame() {
    const std::string path = Path();
    if (!Engine::Files::Exists(path))
        return {};
    const Extensions::DateTime now = Extensions::DateTime::UtcNow();
    const std::string stamp =
        fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year(), now.Month(), now.Day(),
                    now.Hour(), now.Minute(), now.Second());
    std::string error;
    // The first try carries no number and the second ends in "-2", so two renames within one
    // second keep both files.
    for (int n = 1; n <= 100; ++n) {
        const std::string name =
            fileName + ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : std::string());
        const std::string aside = Engine::Application::persistentDataPath() + "/" + name;
        if (Engine::Files::Exists(aside))
            continue;
        if (Engine::Files::MoveAside(path, aside, &error)) {
            Engine::Log::InfoFormat("The damaged saved game {0} was kept as {1}", fileName, name);
            return name;
        }
        // A failed move ends the search; another name is tried only when one is taken.
        break;
    }
    Engine::Log::ErrorFormat("The damaged saved game {0} could not be set aside: {1}", fileName,
                             error.empty() ? std::string("every name is taken") : error);
    return {};
}

void LocalFileStorage::RemoveLeftovers() {
    if (sweptPath == Path())
        return;
    // Remembered before the sweep; a changed fileName gives another path and so a new sweep.
    sweptPath = Path();
    if (const int removed = Engine::Files::RemoveLeftoverTemporaries(sweptPath); removed > 0)
        Engine::Log::InfoFormat("Removed {0} temporary files that an interrupted save left of {1}",
                                removed, fileName);
}

}  // namespace TesmaroSystem
