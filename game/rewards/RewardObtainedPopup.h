#pragma once

#include <cstdint>

#include "game/navigation/Popup.h"
#include "game/rewards/RewardSet.h"
#include "platform/ui/Text.h"

// Shows a reward set; its gems are paid when it closes. The other counts are shown only.
class RewardObtainedPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"RewardObtainedPopup"};

    Engine::Ref<Engine::GameObject> energyGroup;
    Engine::Ref<Engine::GameObject> gemGroup;
    Engine::Ref<Engine::GameObject> plutoniumGroup;
    Engine::Ref<Engine::GameObject> healthGroup;
    Engine::Ref<Engine::Text> energyText;
    Engine::Ref<Engine::Text> gemText;
    Engine::Ref<Engine::Text> plutoniumText;
    Engine::Ref<Engine::Text> healthText;
    std::int32_t energyAmount = 0;
    std::int32_t gemAmount = 0;
    std::int32_t puAmount = 0;
    std::int32_t healthAmount = 0;

    // Each kind's group shows when its count is above 0.
    void ShowRewardSet(const RewardSet& rewardSet);

protected:
    void ClosingAction() override;
};
