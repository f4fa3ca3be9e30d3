/*
 * The calls through which achievements are unlocked, moved on by steps out of a total, and shown,
 * whichever back end carries them out.
 */
#pragma once

#include <cstdint>
#include <string>

namespace TesmaroSystem {

class IAchievements {
public:
    virtual ~IAchievements() = default;
    virtual void UnlockAchievement(const std::string& achievementId) = 0;
    virtual void UpdateAchievementProgress(const std::string& achievementId, std::int32_t steps,
                                           std::int32_t totalSteps) = 0;
    virtual void ShowAchievements() = 0;
};

}  // namespace TesmaroSystem
