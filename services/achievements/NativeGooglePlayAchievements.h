#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "services/achievements/PlatformAchievements.h"

namespace TesmaroSystem {

struct AchievementNotificationRequest {
    std::string id;
    std::int32_t currentSteps = 0;
    std::int32_t totalSteps = 0;
};

// Achievements of the phone's game services. Unlocks go to the services; progress updates are
// only recorded (the first becomes the current one, later ones queue behind it).
class NativeGooglePlayAchievements : public PlatformAchievements {
public:
    void UnlockAchievement(const std::string& achievementId) override;
    void UpdateAchievementProgress(const std::string& achievementId, std::int32_t currentSteps,
                                   std::int32_t totalSteps) override;
    void ShowAchievements() override;

    const std::deque<AchievementNotificationRequest>& PendingNotifications() const {
        return pendingNotifications;
    }
    const std::optional<AchievementNotificationRequest>& CurrentNotification() const {
        return currentNotification;
    }
    bool IsNotifiyingAchievement() const { return isNotifiyingAchievement; }

private:
    std::deque<AchievementNotificationRequest> pendingNotifications;
    std::optional<AchievementNotificationRequest> currentNotification;
    bool isNotifiyingAchievement = false;
};

}  // namespace TesmaroSystem
