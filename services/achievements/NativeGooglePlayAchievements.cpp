/*
 * Passes unlocks straight to the game services and keeps progress updates in memory. One flag
 * decides whether an update becomes the current one or joins the queue.
 */
#include "services/achievements/NativeGooglePlayAchievements.h"

#include "platform/services/GameServices.h"

namespace TesmaroSystem {

void NativeGooglePlayAchievements::UnlockAchievement(const std::string& achievementId) {
    PlatformServices::GameServices::GetAchievementsClient();
    PlatformServices::GameServices::UnlockAchievement(achievementId);
}

void NativeGooglePlayAchievements::UpdateAchievementProgress(const std::string& achievementId,
                                                             std::int32_t currentSteps,
                                                             std::int32_t totalSteps) {
    AchievementNotificationRequest request{achievementId, currentSteps, totalSteps};
    // With updates A, B and C in that order, A finds the flag down and becomes current, then B and
    // C are queued in order of arrival.
    if (isNotifiyingAchievement) {
        Engine::Log::Info("isNotifiyingAchievement");
        pendingNotifications.push_back(std::move(request));
        return;
    }
    isNotifiyingAchievement = true;
    Engine::Log::Info("NotifyAchievementUpdate");
    // The request is still whole here, because the branch that moves it into the queue returns.
    currentNotification = std::move(request);
}

void NativeGooglePlayAchievements::ShowAchievements() {
    PlatformServices::GameServices::GetAchievementsClient();
}

}  // namespace TesmaroSystem
