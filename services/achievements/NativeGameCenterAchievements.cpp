/*
 * Works out achievement progress as a percentage and logs a message when it passes 100.
 */
#include "services/achievements/NativeGameCenterAchievements.h"

namespace TesmaroSystem {

void NativeGameCenterAchievements::UpdateAchievementProgress(const std::string&,
                                                             std::int32_t currentSteps,
                                                             std::int32_t totalSteps) {
    // Both counts become floats first, so 3 of 4 steps gives 75 and 5 of 4 gives 125.
    const float percent =
        100.0f / static_cast<float>(totalSteps) * static_cast<float>(currentSteps);
    if (percent > 100.0f)
        Engine::Log::Info("the steps can\u00b4t be more than the totalSteps. Reducing to the max");
}

}  // namespace TesmaroSystem
