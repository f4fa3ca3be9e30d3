/*
 * Simulates an ad service: no ad is displayed, but requests are counted, flags are kept and the
 * matching events are sent. The setters decide what is loaded; the Show calls check and change the
 * flags at once, while the events are posted through FireInTurn to the listener for that kind. All
 * of it shares one State taken from the current Runtime, so a flag may have changed again by the
 * time its event arrives. Initialize only records that it was called; the Show calls do not
 * require it.
 */
#include "platform/services/AdMediation.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

#include "platform/engine/Runtime.h"

namespace PlatformServices {
namespace {

struct State {
    bool initialized = false;
    AdListener banner, interstitial, rewardedVideo;
    bool bannerLoaded = true;
    bool bannerVisible = false;
    bool interstitialLoaded = false;
    bool rewardedVideoLoaded = false;
    // Decides whether a rewarded video sends AdRewarded between AdShown and AdClosed.
    bool rewardedVideoCompletes = true;
    AdMediation::Requests asked;
};

State& Current() {
    return Engine::Runtime::Current().RunState<State>();
}

AdListener& ListenerOf(AdKind kind) {
    State& state = Current();
    switch (kind) {
        case AdKind::Banner:
            return state.banner;
        case AdKind::Interstitial:
            return state.interstitial;
        case AdKind::RewardedVideo:
            break;
    }
    return state.rewardedVideo;
}

struct Step {
    int code;
    AdErrorInfo error;
};

// Fires the steps one frame apart, each to the listener installed at that moment.
void FireInTurn(AdKind kind, std::vector<Step> steps, std::size_t next = 0) {
    if (next >= steps.size())
        return;
    // Posts only the next step and passes the list on, so shown, rewarded, closed makes three
    // posts in that order. The listener is copied before the call, so it may install another one
    // without destroying the function that is running.
    Engine::Runtime::Current().Post([kind, steps = std::move(steps), next]() mutable {
        AdListener listener = ListenerOf(kind);
        if (listener)
            listener(steps[next].code, steps[next].error);
        FireInTurn(kind, std::move(steps), next + 1);
    });
}

void NotLoaded(AdKind kind, const char* what) {
    FireInTurn(kind, {Step{AdError, AdErrorInfo{fmt::format("No {} is loaded", what)}}});
}

}  // namespace

void AdMediation::Initialize() {
    Current().initialized = true;
    ++Current().asked.initializations;
}

bool AdMediation::IsInitialized() {
    return Current().initialized;
}

void AdMediation::SetBannerListener(AdListener listener) {
    Current().banner = std::move(listener);
}
void AdMediation::SetInterstitialListener(AdListener listener) {
    Current().interstitial = std::move(listener);
}
void AdMediation::SetRewardedVideoListener(AdListener listener) {
    Current().rewardedVideo = std::move(listener);
}

void AdMediation::ShowBanner() {
    State& state = Current();
    // Counted before the checks, so refused and repeated requests count too.
    ++state.asked.bannerShows;
    if (!state.bannerLoaded)
        return NotLoaded(AdKind::Banner, "banner");
    if (state.bannerVisible)
        return;
    state.bannerVisible = true;
    FireInTurn(AdKind::Banner, {Step{AdShown, {}}});
}

void AdMediation::DismissBanner() {
    State& state = Current();
    ++state.asked.bannerDismissals;
    if (!state.bannerVisible)
        return;
    // bannerLoaded is left alone, so the banner can be shown again without a new load.
    state.bannerVisible = false;
    FireInTurn(AdKind::Banner, {Step{AdClosed, {}}});
}

bool AdMediation::IsBannerVisible() {
    return Current().bannerVisible;
}

bool AdMediation::IsInterstitialLoaded() {
    return Current().interstitialLoaded;
}

void AdMediation::ShowInterstitial() {
    State& state = Current();
    ++state.asked.interstitialShows;
    if (!state.interstitialLoaded)
        return NotLoaded(AdKind::Interstitial, "interstitial");
    // Showing uses up the loaded ad: another call sends AdError until SetInterstitialLoaded(true)
    // is called again.
    state.interstitialLoaded = false;
    FireInTurn(AdKind::Interstitial, {Step{AdShown, {}}, Step{AdClosed, {}}});
}

bool AdMediation::IsRewardedVideoLoaded() {
    return Current().rewardedVideoLoaded;
}

void AdMediation::ShowRewardedVideo() {
    State& state = Current();
    ++state.asked.rewardedVideoShows;
    if (!state.rewardedVideoLoaded)
        return NotLoaded(AdKind::RewardedVideo, "rewarded video");
    state.rewardedVideoLoaded = false;
    std::vector<Step> steps{Step{AdShown, {}}};
    // Without completion the listener gets AdShown and then AdClosed, so a caller must not take
    // the closing as a reward.
    if (state.rewardedVideoCompletes)
        steps.push_back(Step{AdRewarded, {}});
    steps.push_back(Step{AdClosed, {}});
    FireInTurn(AdKind::RewardedVideo, std::move(steps));
}

void AdMediation::SetBannerLoaded(bool loaded) {
    // Neither hides a banner that is already visible nor sends an event.
    Current().bannerLoaded = loaded;
}
void AdMediation::SetInterstitialLoaded(bool loaded) {
    Current().interstitialLoaded = loaded;
}
void AdMediation::SetRewardedVideoLoaded(bool loaded) {
    Current().rewardedVideoLoaded = loaded;
}
void AdMediation::SetRewardedVideoCompletes(bool completes) {
    Current().rewardedVideoCompletes = completes;
}

void AdMediation::Fire(AdKind kind, int eventCode, AdErrorInfo error) {
    // Sends the event alone and leaves the flags as they are: firing AdClosed for a visible banner
    // does not make IsBannerVisible false.
    FireInTurn(kind, {Step{eventCode, std::move(error)}});
}

std::string AdMediation::EventName(int eventCode) {
    switch (eventCode) {
        case AdError:
            return "AD_ERROR";
        case AdShown:
            return "AD_SHOWN";
        case AdClosed:
            return "AD_CLOSED";
        case AdRewarded:
            return "AD_REWARDED";
        default:
            // An unlisted code keeps its number in the name, so different ones can still be told
            // apart.
            return fmt::format("AD_EVENT_{}", eventCode);
    }
}

const AdMediation::Requests& AdMediation::Asked() {
    // Refers to the live counters, which go on rising with later requests; copy them to compare
    // before and after.
    return Current().asked;
}

}  // namespace PlatformServices
