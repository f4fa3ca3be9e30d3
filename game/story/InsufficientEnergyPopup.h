#pragma once

#include <string>

#include "game/navigation/Popup.h"

// Says that the energy does not reach for a fight; a rewarded video would refill it.
class InsufficientEnergyPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"InsufficientEnergyPopup"};
    static constexpr const char* kEnergyReward = "energyFromPopup";

    void VideoButtonAction() {}
    // The reward of a watched video: the energy one saves the game and closes.
    void AdsManager_OnRewardedVideo(const std::string& rewardId);

protected:
    void Awake() override;
};
