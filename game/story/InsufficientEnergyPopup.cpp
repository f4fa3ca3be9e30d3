#include "game/story/InsufficientEnergyPopup.h"

#include "foundation/system/StringExtensions.h"
#include "game/core/GameManager.h"
#include "services/identity/IdentityManager.h"

void InsufficientEnergyPopup::Awake() {
    Popup::Awake();
    GameManager* game = GameManager::Instance();
    // Not shown over a survival fight. It closes rather than vanishing, so that the touch
    // controls it hid come back.
    if (game != nullptr && game->gameMode == PlayMode::Survival &&
        Engine::SceneManager::ActiveSceneName() == "FenraTrainingRoom")
        Close();
}

void InsufficientEnergyPopup::AdsManager_OnRewardedVideo(const std::string& rewardId) {
    if (!Extensions::System::EqualsIgnoreCase(rewardId, kEnergyReward))
        return;
    if (auto* identity = TesmaroSystem::IdentityManager::Instance())
        identity->Save(GameManager::Instance()->SharedSavedData());
    Close();
}
