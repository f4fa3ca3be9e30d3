/*
 * Fills the gaps in a scene's set of managers by tag, one template at a time.
 */
#include "game/core/ManagerInstantiator.h"

void ManagerInstantiator::Awake() {
    for (const ManagerTemplate& manager : templatesToInstantiate) {
        // Looked up afresh for each template; duplicates are reported, not removed.
        const auto found = Engine::Runtime::Current().FindGameObjectsWithTag(manager.tag);
        if (found.empty())
            Engine::Resources::Instantiate(manager.name);
        else if (found.size() > 1)
            Engine::Log::Warning("More than one manager found with tag " + manager.tag);
    }
}
