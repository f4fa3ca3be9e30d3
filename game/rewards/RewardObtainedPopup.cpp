/*
 * Shows the counts of a reward set and pays its gems when the popup closes. ShowRewardSet fills
 * the labels and copies the counts into the popup's fields; ClosingAction later pays from the
 * copied gem amount, so the set itself is not needed after showing.
 */
#include "game/rewards/RewardObtainedPopup.h"

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/widgets/UpperBarDecoration.h"
#include "services/identity/IdentityManager.h"

namespace {

void ShowCount(const Engine::Ref<Engine::GameObject>& group, const Engine::Ref<Engine::Text>& text,
               std::int32_t count) {
    // A count of 0 hides the group, though its label is still written; with 3 the group shows and
    // the text reads "3".
    if (Engine::GameObject* g = group.Get())
        g->SetActive(count > 0);
    if (Engine::Text* t = text.Get())
        t->text = fmt::format("{0}", count);
}

}  // namespace

void RewardObtainedPopup::ShowRewardSet(const RewardSet& rewardSet) {
    ShowCount(energyGroup, energyText, rewardSet.EnergyCount());
    ShowCount(gemGroup, gemText, rewardSet.GemCount());
    ShowCount(plutoniumGroup, plutoniumText, rewardSet.PlutoniumCapsuleCount());
    ShowCount(healthGroup, healthText, rewardSet.LifeCapsuleCount());
    energyAmount = rewardSet.EnergyCount();
    gemAmount = rewardSet.GemCount();
    puAmount = rewardSet.PlutoniumCapsuleCount();
    healthAmount = rewardSet.LifeCapsuleCount();
}

void RewardObtainedPopup::ClosingAction() {
    Popup::ClosingAction();
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return;
    // The gems are added before the bar is refreshed and the data handed to the identity service,
    // so both work with the new balance.
    game->savedData().AddGems(gemAmount);
    // Looked up, not made: outside a menu scene there is no bar to refresh.
    if (auto* screens = Engine::FindObjectOfType<ScreenManager>())
        if (auto* bar = screens->GetDecorationOfType<UpperBarDecoration>())
            bar->UpdateUI();
    if (auto* identity = TesmaroSystem::IdentityManager::Instance())
        identity->Save(game->SharedSavedData());
}
