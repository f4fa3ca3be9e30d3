/*
 * Keeps the caption and the reward identifier of the popup. The caption text lives only in the
 * label, while the reward identifier is a field of its own.
 */
#pragma once

#include <string>

#include "game/navigation/Popup.h"
#include "platform/ui/Text.h"

// Says that the player holds none of an item.
class NoItemsPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"NoItemsPopup"};

    Engine::Ref<Engine::Text> caption;
    Engine::Event<> OnGoToShopPress;

    // Without a label this returns an empty string, and a text set meanwhile is lost.
    std::string CaptionText() const { return caption ? caption->text : std::string(); }
    void SetCaptionText(const std::string& value) {
        if (caption)
            caption->text = value;
    }
    const std::string& RewardId() const { return rewardId; }
    void SetRewardId(const std::string& value) { rewardId = value; }

    void GoToShopButtonAction() {}
    void AdsManager_OnRewardedVideo(const std::string&) {}

private:
    std::string rewardId;
};
