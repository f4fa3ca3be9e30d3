#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/LocalizedText.h"
#include "game/content/SavedData.h"
#include "game/navigation/Popup.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Text.h"

// Three face-down slots a day: the first two pay 10 to 44 gems, the third tops the cycle up to
// 100. A cycle starts with its first claim and ends 24 hours later; its slots are cleared at the
// first look after the end. While one or two slots are claimed a rewarded video is offered.
class DailyRewardPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"DailyRewardPopup"};
    static constexpr std::int64_t kCycleMillis = 24LL * 3600 * 1000;
    static constexpr std::int32_t kCycleGems = 100;
    static constexpr std::int32_t kLeastGems = 10;
    static constexpr std::int32_t kMostGems = 44;
    // What the rewarded video of this popup is asked for.
    static constexpr const char* kVideoReward = "rewarded_video";
    // What the video button says when no video could be shown.
    static constexpr const char* kVideoUnavailableKey = "Ads.VideoUnavailable";

    Engine::Ref<Engine::GameObject> videoButton;
    std::int32_t totalSouls = 100;
    // Gems drawn by this popup.
    std::int32_t receivedSouls = 0;
    // Claimed slots of the current cycle.
    std::int32_t timesRewarded = 0;
    // In slot order: each has the opened look as its first child and a RewardText below it.
    std::vector<Engine::Ref<Engine::GameObject>> buttons;
    Engine::Ref<Engine::Text> nextReward;
    std::shared_ptr<Engine::AudioClip> audioClip;

    // Checks the cycle's end and draws the slots again (the countdown calls it).
    void Reset();
    void OnClickReward(int buttonIndex);
    void OnVideoButtonClick();
    void ReceivedReward();

    // The time left in the saved game's cycle by the device's UTC clock; 0 or less once over.
    static std::int64_t RemainingMillis(const SavedData& data);
    static std::int64_t RemainingMillis(std::int64_t nowMillis, std::int64_t stampMillis);
    static std::int64_t NowMillis();
    // Pays a completed video of this popup into the saved game, stored at once.
    static void AdsManager_OnVideoRewarded(const std::string& rewardIdentifier);

protected:
    void Awake() override;

private:
    void CheckCycleEnd();
    void DrawSlots();

    // The video button's own caption while it says that no video is available.
    std::optional<LocalizedText::Caption> videoCaption;
};
