/*
 * Simulates an advert SDK on the engine's frame loop, with its banner, interstitial and
 * rewarded-video flags kept in the runtime's run state. Showing or dismissing changes the flags at
 * once, while the listener hears of it later through FireInTurn, which posts one event at a time.
 * Waits measured in seconds go through After, whose frame poller runs what has come due. A
 * rewarded video cycles through load, show, play, close and the next load, and the setters change
 * the flags this cycle reads.
 */
#include "platform/services/AdMediation.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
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
    bool rewardedVideoCompletes = true;
    bool rewardedVideoLoadFails = false;
    bool rewardedVideoPlaying = false;
    double rewardedVideoPlaySeconds = AdMediation::kRewardedVideoPlaySeconds;
    // A load under way: when it is due on the unscaled clock. Only the latest one counts.
    std::optional<double> rewardedVideoLoadDue;
    // Number of the latest load; a timer carrying an older number does nothing when it fires.
    std::uint64_t rewardedVideoLoads = 0;
    // What waits for its moment on the unscaled clock, checked every frame.
    std::vector<std::pair<double, std::function<void()>>> timed;
    // Negative until After registers its frame poller, which then serves all later waits.
    int poller = -1;
    AdMediation::Requests asked;
};

State& Current() {
    return Engine::Runtime::Current().RunState<State>();
}

// The reference points into the run state. The rewarded video leaves the switch by break, so the
// function ends in a return whatever the value.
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

// Fires the steps one frame apart, each to the listener installed at that moment; `done` runs
// right after the last.
void FireInTurn(AdKind kind, std::vector<Step> steps, std::function<void()> done = {},
                std::size_t next = 0) {
    // An empty list ends here, and `done` does not run.
    if (next >= steps.size())
        return;
    Engine::Runtime::Current().Post(
        [kind, steps = std::move(steps), done = std::move(done), next]() mutable {
            // Copied, so a listener that installs another one while it runs does not destroy the
            // function being executed. With no listener the event is dropped, but the sequence
            // goes on and `done` still runs.
            AdListener listener = ListenerOf(kind);
            if (listener)
                listener(steps[next].code, steps[next].error);
            if (next + 1 >= steps.size()) {
                if (done)
                    done();
                return;
            }
            // The next step is posted only once this one has fired, which keeps them apart: for
            // shown and closed, index 0 fires in one post, index 1 in the next, and `done` follows
            // index 1 directly.
            FireInTurn(kind, std::move(steps), std::move(done), next + 1);
        });
}

void NotLoaded(AdKind kind, const char* what) {
    FireInTurn(kind, {Step{AdError, AdErrorInfo{fmt::format("No {} is loaded", what)}}});
}

double Now() {
    return Engine::Time::realtimeAsDouble();
}

// Runs `action` on the main thread once `seconds` of the unscaled clock have passed.
void After(double seconds, std::function<void()> action) {
    State& state = Current();
    state.timed.emplace_back(Now() + seconds, std::move(action));
    if (state.poller >= 0)
        return;
    state.poller = Engine::Runtime::Current().AddFramePoller([] {
        State& s = Current();
        const double now = Now();
        // Due actions are taken off the list before the first one runs, because an action may call
        // After and append to the same vector. They run in the order they were added, not by due
        // time.
        std::vector<std::function<void()>> due;
        std::erase_if(s.timed, [&](auto& entry) {
            if (entry.first > now)
                return false;
            due.push_back(std::move(entry.second));
            return true;
        });
        for (auto& action : due)
            action();
    });
}

// The test mode's load: a video after the delay, or an error when loads fail (then a retry).
void LoadRewardedVideo(double delay) {
    State& state = Current();
    // Retries pass through here too, so removing the listener ends them at the next attempt.
    if (state.rewardedVideoLoaded || !state.rewardedVideo)
        return;
    // The number and the due time together tell a live timer from a stale one. Say load 1 is due
    // at 1.0 s, is dropped at 0.5 s, and a new listener starts load 2 at 0.6 s: the timer at 1.0 s
    // sees 1 against 2 and returns, and the one at 1.6 s completes the load.
    const std::uint64_t load = ++state.rewardedVideoLoads;
    state.rewardedVideoLoadDue = Now() + delay;
    After(delay, [load] {
        State& s = Current();
        if (load != s.rewardedVideoLoads || !s.rewardedVideoLoadDue)
            return;  // dropped, or overtaken by a later load
        s.rewardedVideoLoadDue.reset();
        // Read when the load falls due, not when it began. A failure is reported and the next
        // attempt booked; a success fires no event and shows only in IsRewardedVideoLoaded.
        if (s.rewardedVideoLoadFails) {
            FireInTurn(AdKind::RewardedVideo,
                       {Step{AdError, AdErrorInfo{"The rewarded video failed to load"}}});
            LoadRewardedVideo(AdMediation::kRewardedVideoRetrySeconds);
            return;
        }
        s.rewardedVideoLoaded = true;
    });
}

}  // namespace

void AdMediation::Initialize() {
    // Only recorded: the other methods here work without it.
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
    State& state = Current();
    state.rewardedVideo = std::move(listener);
    // A load under way keeps its due time when the listener is replaced. During playback none is
    // started, because the close does that.
    if (!state.rewardedVideoLoadDue && !state.rewardedVideoPlaying)
        LoadRewardedVideo(kRewardedVideoLoadSeconds);
}

void AdMediation::ShowBanner() {
    State& state = Current();
    ++state.asked.bannerShows;
    if (!state.bannerLoaded)
        return NotLoaded(AdKind::Banner, "banner");
    // A repeated show is counted but fires no event. The banner stays loaded after a show, so it
    // can be dismissed and shown again.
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
    // Used up at once, before the shown event arrives, so a second call in the same frame reports
    // an error.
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
    state.rewardedVideoPlaying = true;
    // It ends as it was meant to when it was shown; the next one loads after it has closed.
    const bool completes = state.rewardedVideoCompletes;
    // Runs when the play time is over. With the defaults, shown is posted at once, this runs about
    // 3 s later, rewarded and closed follow in separate posts, and the next video is loaded 1 s
    // after the close. The playing flag is cleared after the closed listener has returned, so that
    // listener still sees the video as playing.
    auto end = [completes] {
        std::vector<Step> steps;
        if (completes)
            steps.push_back(Step{AdRewarded, {}});
        steps.push_back(Step{AdClosed, {}});
        FireInTurn(AdKind::RewardedVideo, std::move(steps), [] {
            State& s = Current();
            s.rewardedVideoPlaying = false;
            if (!s.rewardedVideoLoadDue)
                LoadRewardedVideo(kRewardedVideoLoadSeconds);
        });
    };
    FireInTurn(AdKind::RewardedVideo, {Step{AdShown, {}}});
    if (state.rewardedVideoPlaySeconds > 0)
        After(state.rewardedVideoPlaySeconds, std::move(end));
    else
        Engine::Runtime::Current().Post(std::move(end));
}

bool AdMediation::IsRewardedVideoPlaying() {
    return Current().rewardedVideoPlaying;
}

void AdMediation::SetBannerLoaded(bool loaded) {
    Current().bannerLoaded = loaded;
}
void AdMediation::SetInterstitialLoaded(bool loaded) {
    Current().interstitialLoaded = loaded;
}
void AdMediation::SetRewardedVideoLoaded(bool loaded) {
    State& state = Current();
    state.rewardedVideoLoaded = loaded;
    // The timer stays in the list, but finds no due time and does nothing.
    state.rewardedVideoLoadDue.reset();
}
void AdMediation::SetRewardedVideoCompletes(bool completes) {
    Current().rewardedVideoCompletes = completes;
}
void AdMediation::SetRewardedVideoLoadFails(bool fails) {
    Current().rewardedVideoLoadFails = fails;
}
void AdMediation::SetRewardedVideoPlaySeconds(double seconds) {
    Current().rewardedVideoPlaySeconds = seconds;
}

void AdMediation::Fire(AdKind kind, int eventCode, AdErrorInfo error) {
    // Leaves the flags alone: firing AdClosed for a visible banner does not hide it.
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
            // Other codes keep their number, so 7 gives "AD_EVENT_7".
            return fmt::format("AD_EVENT_{}", eventCode);
    }
}

// Refers to the live counters, which go on counting; copy them to compare before and after.
const AdMediation::Requests& AdMediation::Asked() {
    return Current().asked;
}

}  // namespace PlatformServices
