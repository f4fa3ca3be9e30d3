/*
 * Declares a back end that is also an engine component, so a lookup for PlatformAchievements on
 * its object finds it like the other back ends.
 */
#pragma once

#include "services/achievements/PlatformAchievements.h"

namespace TesmaroSystem {

// Desktop back end: achievements are not kept.
class StandaloneAchievements : public PlatformAchievements {
public:
    void UnlockAchievement(const std::string& achievementId) override;
    void UpdateAchievementProgress(const std::string& achievementId, std::int32_t steps,
                                   std::int32_t totalSteps) override;
    void ShowAchievements() override;
};

}  // namespace TesmaroSystem
