#pragma once

#include "services/achievements/PlatformAchievements.h"

namespace TesmaroSystem {

// Stub for the other phone platform.
class NativeGameCenterAchievements : public PlatformAchievements {
public:
    void UnlockAchievement(const std::string&) override {}
    // Only checks that the steps do not pass the total.
    void UpdateAchievementProgress(const std::string& achievementId, std::int32_t currentSteps,
                                   std::int32_t totalSteps) override;
    void ShowAchievements() override {}
};

}  // namespace TesmaroSystem
