/*
 * Sells a training skip for gems. One check, CanSkip, sets the button when the popup wakes and
 * guards the press again; a press that passes pays, saves, redraws the upper bar and closes, in
 * that order.
 */
#include "game/training/TrainingSkipPopup.h"

#include "foundation/system/StringExtensions.h"
#include "game/core/GameManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/widgets/UpperBarDecoration.h"
#include "services/identity/IdentityManager.h"

namespace {

// The upper bar shows the gems that are left.
void RefreshUpperBar() {
    if (auto* screens = Engine::FindObjectOfType<ScreenManager>())
        if (auto* bar = screens->GetDecorationOfType<UpperBarDecoration>())
            bar->UpdateUI();
}

}  // namespace

// The order of tests matters: trainingToSkip is tested before its call because calling an empty
// std::function throws. At a cost of 500, 499 gems fail and 500 pass.
bool TrainingSkipPopup::CanSkip() {
    GameManager* game = GameManager::Instance();
    return game != nullptr && game->savedData().dragonSouls >= trainingSkipCost && trainingToSkip &&
           trainingToSkip();
}

void TrainingSkipPopup::Awake() {
    Popup::Awake();
    if (Engine::Button* button = skipFullButton.Get())
        button->interactable = CanSkip();
}

void TrainingSkipPopup::SkipFullRequestAction() {
    // The gems are checked again at the press: they may have gone since the popup opened.
    if (!CanSkip()) {
        Engine::Log::Warning("TrainingSkipPopup: nothing to skip, or too few gems; nothing taken");
        if (Engine::Button* button = skipFullButton.Get())
            button->interactable = false;
        return;
    }
    GameManager* game = GameManager::Instance();
    if (!game->savedData().PayGems(trainingSkipCost))
        return;
    // Saving follows the payment, so the stored data already has the lower gem count.
    if (auto* identity = TesmaroSystem::IdentityManager::Instance())
        identity->Save(game->SharedSavedData());
    RefreshUpperBar();
    Close();
}

void TrainingSkipPopup::AdsManager_OnRewardedVideo(const std::string& rewardId) {
    // Case is ignored, so "Training" closes the popup too; other rewards leave it open.
    if (Extensions::System::EqualsIgnoreCase(rewardId, kTrainingReward))
        Close();
}
