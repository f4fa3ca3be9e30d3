/*
 * Answers achievement calls with a warning in the log and nothing else. The arguments are ignored,
 * so no id or step count can make a call fail.
 */
#include "services/achievements/StandaloneAchievements.h"

namespace TesmaroSystem {

void StandaloneAchievements::UnlockAchievement(const std::string&) {
    Engine::Log::Warning("UnlockAchievement not implemented");
}

void StandaloneAchievements::UpdateAchievementProgress(const std::string&, std::int32_t,
                                                       std::int32_t) {
    Engine::Log::Warning("UpdateAchievementProgress not implemented");
}

void StandaloneAchievements::ShowAchievements() {
    Engine::Log::Warning("ShowAchievements not implemented");
}

}  // namespace TesmaroSystem
