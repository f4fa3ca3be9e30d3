/*
 * Installs one listener per advert kind with the mediation SDK and turns its event codes into log
 * lines, reward payment and the manager's own events. A rewarded video starts with
 * ShowRewardedVideo, which stores what was asked for, and the later rewarded event makes PayReward
 * read that text and clear it. Start must run before adverts report anything here, since it
 * initialises the mediation and installs the listeners. The gem sink lives in the run's state and
 * not in the component, so it can be set without a manager.
 */
#include "services/ads/AdsManagerCustom.h"

#include <utility>
#include <vector>

#include "foundation/system/StringExtensions.h"

using PlatformServices::AdErrorInfo;
using PlatformServices::AdMediation;

namespace {

struct RewardState {
    AdsManagerCustom::GemsRewardSink sink;
};

RewardState& Rewards() {
    return Engine::Runtime::Current().RunState<RewardState>();
}

// A listener that stops listening once the manager is gone.
template <void (AdsManagerCustom::*Method)(int, const AdErrorInfo&)>
PlatformServices::AdListener ListenerFor(AdsManagerCustom* manager) {
    // The method is a template argument, so the lambda holds just a reference to the manager,
    // looked up again at each event.
    return [target = Engine::Ref<AdsManagerCustom>(manager)](int code, const AdErrorInfo& error) {
        if (AdsManagerCustom* alive = target.Get())
            (alive->*Method)(code, error);
    };
}

// Called before each listener's switch, so a code with no case there still leaves a line in the
// log.
void LogGeneral(const char* prefix, int code, const AdErrorInfo& error) {
    Engine::Log::InfoFormat("{0}{1}\n{2}", prefix, AdMediation::EventName(code), error.ToString());
}

// Depth first, the object itself before its children: with A holding B and C, the order is A, all
// of B's subtree, then C. Returns null when nothing in the subtree has the name.
Engine::GameObject* FindByName(Engine::GameObject& object, const std::string& name) {
    if (object.name() == name)
        return &object;
    Engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        if (Engine::GameObject* found = FindByName(transform.GetChild(i)->gameObject(), name))
            return found;
    return nullptr;
}

}  // namespace

void AdsManagerCustom::SetGemsRewardSink(GemsRewardSink sink) {
    Rewards().sink = std::move(sink);
}

void AdsManagerCustom::Awake() {
    AdsManagerCustom* shared = Instance();
    // A null instance counts as no rival, so this object is then kept across scene loads.
    if (shared != nullptr && shared != this) {
        // The copy that comes with a newly loaded scene gives way to the one already running.
        duplicate = true;
        Engine::Destroy(&gameObject());
        return;
    }
    Engine::DontDestroyOnLoad(&gameObject());
}

void AdsManagerCustom::Start() {
    // Without this check, a copy whose Start still ran would initialise the mediation again and
    // point the listeners at itself.
    if (duplicate)
        return;
    AdMediation::Initialize();
    interstitialTimer = interstitialCooldown;
    InitializeAds();
}

void AdsManagerCustom::Update() {
    if (duplicate)
        return;
    interstitialTimer -= Engine::Time::deltaTime();
}

void AdsManagerCustom::ShowBanner() {
    AdMediation::ShowBanner();
}

void AdsManagerCustom::HideBanner() {
    AdMediation::DismissBanner();
}

void AdsManagerCustom::ShowInterstitial() {
    if (AdMediation::IsInterstitialLoaded())
        AdMediation::ShowInterstitial();
}

void AdsManagerCustom::ForceInterstitial() {
    ShowInterstitial();
}

void AdsManagerCustom::ShowRewardedVideo(const std::string& rewards) {
    // Stored before the video is shown because PayReward reads it when the reward arrives. When no
    // video is loaded the text stays until the next request replaces it or a reward clears it.
    rewardIdentifier = rewards;
    if (AdMediation::IsRewardedVideoLoaded())
        AdMediation::ShowRewardedVideo();
    else
        OnVideoFailed();
}

bool AdsManagerCustom::TryShowRewardedVideo(const std::string& rewards) {
    bool failed = false;
    // Works because ShowRewardedVideo raises OnVideoFailed before it returns. The handler captures
    // a local by reference, so it has to be removed before this method ends. True means the video
    // was handed to the mediation, not that it was watched.
    const Engine::HandlerId watch = OnVideoFailed.Add([&] { failed = true; });
    ShowRewardedVideo(rewards);
    OnVideoFailed.Remove(watch);
    return !failed;
}

void AdsManagerCustom::InitializeAds() {
    RequestAdmobBanner();
    RequestAdmobInterstitial();
    RequestAdmobRewarded();
    // Keeps the banner down after setup until ShowBanner is called.
    HideBanner();
}

void AdsManagerCustom::RequestAdmobBanner() {
    AdMediation::SetBannerListener(ListenerFor<&AdsManagerCustom::BannerListener>(this));
}

void AdsManagerCustom::RequestAdmobInterstitial() {
    AdMediation::SetInterstitialListener(
        ListenerFor<&AdsManagerCustom::InterstitialListener>(this));
}

void AdsManagerCustom::RequestAdmobRewarded() {
    AdMediation::SetRewardedVideoListener(
        ListenerFor<&AdsManagerCustom::RewardedVideoListener>(this));
}

void AdsManagerCustom::BannerListener(int eventCode, const AdErrorInfo& error) {
    LogGeneral("[Pembo1 Mas] BannerdDelegate:", eventCode, error);
    switch (eventCode) {
        case PlatformServices::AdError:
            Engine::Log::Info("[Pembo1 Mas] Banner ad error, " + error.ToString());
            break;
        case PlatformServices::AdShown:
            Engine::Log::Info("[Pembo1 Mas] Banner ad has been shown.");
            break;
        case PlatformServices::AdClosed:
            Engine::Log::Info("[Pembo1 Mas] Banner ad has been closed.");
            break;
        default:
            break;
    }
}

void AdsManagerCustom::InterstitialListener(int eventCode, const AdErrorInfo& error) {
    LogGeneral("[Pembo1 Mas] InterstitialAdDelegate:", eventCode, error);
    switch (eventCode) {
        case PlatformServices::AdError:
            Engine::Log::Info("[Pembo1 Mas] Interstital ad error, " + error.ToString());
            break;
        case PlatformServices::AdShown:
            Engine::Log::Info("[Pembo1 Mas] Interstital ad has been shown.");
            break;
        case PlatformServices::AdClosed:
            Engine::Log::Info("[Pembo1 Mas] Interstital ad has been closed.");
            break;
        default:
            break;
    }
}

void AdsManagerCustom::RewardedVideoListener(int eventCode, const AdErrorInfo& error) {
    LogGeneral("[Pembo1 Mas] RewardVideoDelegate:", eventCode, error);
    switch (eventCode) {
        case PlatformServices::AdError:
            Engine::Log::Info("[Pembo1 Mas] Reward video ad error, " + error.ToString());
            break;
        case PlatformServices::AdShown:
            Engine::Log::Info("[Pembo1 Mas] Reward video ad has shown successful.");
            break;
        case PlatformServices::AdClosed:
            Engine::Log::Info("[Pembo1 Mas] Reward video ad has been closed.");
            break;
        // The one event that pays. Closing or an error is logged and leaves rewardIdentifier
        // alone, so a reward that arrives after the close is still paid.
        case PlatformServices::AdRewarded:
            Engine::Log::Info("[Pembo1 Mas] Reward video ad reward, give rewards to the player.");
            PayReward();
            break;
        default:
            break;
    }
}

void AdsManagerCustom::PayReward() {
    // Case is ignored, so "Money" also pays. For "money" the sink gets 10 and OnVideoRewarded is
    // then raised with "money"; any other non-empty text skips the sink and raises the event
    // alone.
    if (Extensions::System::EqualsIgnoreCase(rewardIdentifier, "money")) {
        if (const GemsRewardSink& sink = Rewards().sink)
            sink(kMoneyRewardGems);
        else
            Engine::Log::Warning("No saved game to pay the video reward into");
    }
    // Emptied first: a second reward event of the same video names nothing.
    const std::string rewarded = std::exchange(rewardIdentifier, {});
    if (!rewarded.empty())
        OnVideoRewarded(rewarded);
}

void AdsManagerCustom::AdmobRewardedAdFailedToLoad() {
    Engine::Log::Info("AdmobRewardedAdFailedToLoad");
    OnVideoFailed();
    RequestAdmobRewarded();
}

void AdsManagerCustom::AdmobRewardedAdCompleted() {
    Engine::Log::Info("AdmobRewardAdCompleted");
    completedAdmobVideo = true;
    PayReward();
}

void AdsManagerCustom::AdmobRewardedAdClosed() {
    Engine::Log::Info("AdmobRewardAdClosed");
    RequestAdmobRewarded();
    if (completedAdmobVideo) {
        // Cleared before the routine starts, so a second close without a new completion does not
        // raise OnVideoCompleted again.
        completedAdmobVideo = false;
        StartRoutine(StartCallingVideoCompleted());
    } else if (rewardIdentifier == "rewarded_video") {
        OpenPanel("VideoButtonPanel");
    }
}

Engine::Routine AdsManagerCustom::StartCallingVideoCompleted() {
    // Puts half a second between the close and OnVideoCompleted.
    co_await Engine::WaitForSeconds(0.5);
    OnAdVideoCompletedRetarded();
}

void AdsManagerCustom::OnAdVideoCompletedRetarded() {
    Engine::Log::Info("OnAdVideoCompletedRetarded");
    OnVideoCompleted();
}

void AdsManagerCustom::OpenPanel(const std::string& PanelName) {
    for (Engine::GameObject* root : Engine::Runtime::Current().AllRoots()) {
        if (Engine::GameObject* panel = FindByName(*root, PanelName)) {
            panel->SetActive(true);
            // Stops at the first match in root order, so further panels of the same name stay as
            // they are. With no match, nothing happens.
            return;
        }
    }
}
