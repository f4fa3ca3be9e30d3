#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Singleton.h"
#include "foundation/TemplateAttribute.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdMediation.h"

// The game's layer over the advertising mediation SDK: starts it, installs one listener per
// kind of advert, shows and hides the banner, shows interstitials and rewarded videos, and pays
// a finished rewarded video's "money" reward of 10 gems.
class AdsManagerCustom : public Singleton<AdsManagerCustom> {
public:
    static constexpr const char* TypeName = "AdsManagerCustom";
    static constexpr TemplateAttribute Template{"AdsManagerCustom", false};
    static constexpr std::int32_t kMoneyRewardGems = 10;

    // Adds gems to the current saved game and stores it.
    using GemsRewardSink = std::function<void(std::int32_t gems)>;

    float interstitialCooldown = 30.0f;
    float interstitialTimer = 0.0f;
    static inline Engine::Event<> OnVideoCompleted;
    static inline Engine::Event<> OnVideoSkipped;
    static inline Engine::Event<> OnVideoFailed;
    // Raised once per rewarded video watched to the end, with what it was asked for; the
    // callers that pay their own rewards listen.
    static inline Engine::Event<const std::string&> OnVideoRewarded;
    bool rewardBasedEventHandlersSet = false;
    bool completedAdmobVideo = false;
    std::string rewardIdentifier;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ForceInterstitial();
    void ShowRewardedVideo(const std::string& rewards);
    // ShowRewardedVideo, telling whether it could: a video that is not ready fails within the
    // call.
    bool TryShowRewardedVideo(const std::string& rewards);
    bool IsRewardedVideoAvaliable() const { return true; }
    void InitializeAds();
    void RequestAdmobBanner();
    void RequestAdmobInterstitial();
    void RequestAdmobRewarded();

    // Older rewarded-video handlers; nothing installs them.
    void AdmobRewardedAdFailedToLoad();
    void AdmobRewardedAdCompleted();
    void AdmobRewardedAdClosed();
    void OnAdVideoCompletedRetarded();
    // Activates the first scene object of that name, active or not.
    void OpenPanel(const std::string& PanelName);

    // Where paid gems go for the rest of this run; the game manager installs it.
    static void SetGemsRewardSink(GemsRewardSink sink);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BannerListener(int eventCode, const PlatformServices::AdErrorInfo& error);
    void InterstitialListener(int eventCode, const PlatformServices::AdErrorInfo& error);
    void RewardedVideoListener(int eventCode, const PlatformServices::AdErrorInfo& error);
    void PayReward();
    Engine::Routine StartCallingVideoCompleted();

    // A copy that gave way to the running instance; it does nothing more.
    bool duplicate = false;
};
