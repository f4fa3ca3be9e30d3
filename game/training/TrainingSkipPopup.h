#pragma once

#include <functional>
#include <string>

#include "game/navigation/Popup.h"
#include "platform/ui/Selectable.h"

// Offers to finish a fighter's training at once for gems.
class TrainingSkipPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"TrainingSkipPopup"};
    static constexpr const char* kTrainingReward = "training";

    Engine::Ref<Engine::Button> skipFullButton;

    int TrainingSkipCost() const { return trainingSkipCost; }
    // Whether the game holds a training to skip; set by the training when it runs. Without it
    // there is nothing to buy, so nothing is taken.
    static inline std::function<bool()> trainingToSkip;

    // Pays the skip, when the gems still suffice and there is a training to skip.
    void SkipFullRequestAction();
    void SkipPartialButtonAction() {}
    void AdsManager_OnRewardedVideo(const std::string& rewardId);

protected:
    void Awake() override;

private:
    bool CanSkip();

    int trainingSkipCost = 500;
};
