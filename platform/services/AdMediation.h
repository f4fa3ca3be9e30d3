#pragma once

#include <functional>
#include <string>

namespace PlatformServices {

// Event codes of the mediation SDK's listeners.
enum AdEventCode : int {
    AdError = -1,
    AdShown = 1001,
    AdClosed = 1002,
    AdRewarded = 2001,
};

// The error a listener receives; empty when the event is no error.
struct AdErrorInfo {
    std::string message;
    std::string ToString() const { return message; }
};

enum class AdKind { Banner, Interstitial, RewardedVideo };

using AdListener = std::function<void(int eventCode, const AdErrorInfo& error)>;

// In-process stand-in of the advertising mediation SDK. Rewarded videos behave as the SDK's test
// mode has them: once a rewarded-video listener is installed a video loads after
// kRewardedVideoLoadSeconds, and the next one that long after each closes; a video shown plays
// for kRewardedVideoPlaySeconds of the engine's unscaled clock before it is rewarded and closed.
// The scene or a test may also set what is loaded by hand. Every listener call arrives on the
// main thread in a later frame. Its state lives as long as the engine runtime and it counts
// what it was asked.
class AdMediation {
public:
    static constexpr double kRewardedVideoLoadSeconds = 1.0;
    static constexpr double kRewardedVideoPlaySeconds = 3.0;
    // After a failed load the next attempt waits this long.
    static constexpr double kRewardedVideoRetrySeconds = 30.0;

    static void Initialize();
    static bool IsInitialized();

    // Each replaces the listener of its kind.
    static void SetBannerListener(AdListener listener);
    static void SetInterstitialListener(AdListener listener);
    static void SetRewardedVideoListener(AdListener listener);

    // A loaded banner shows (shown), a shown one is dismissed (closed); a banner that is not
    // loaded reports an error.
    static void ShowBanner();
    static void DismissBanner();
    static bool IsBannerVisible();

    // Showing a loaded advert uses it up: shown, then (for a video that was watched to the end,
    // once it has played) rewarded, then closed, a frame apart. Showing one that is not loaded
    // reports an error.
    static bool IsInterstitialLoaded();
    static void ShowInterstitial();
    static bool IsRewardedVideoLoaded();
    static void ShowRewardedVideo();
    // From the show until the video has closed.
    static bool IsRewardedVideoPlaying();

    // Set by the scene or a test. The banner starts loaded, the others not. Setting the
    // rewarded video drops a load under way; the next close starts loading again.
    static void SetBannerLoaded(bool loaded);
    static void SetInterstitialLoaded(bool loaded);
    static void SetRewardedVideoLoaded(bool loaded);
    // Whether the next rewarded videos are watched to the end (true at start).
    static void SetRewardedVideoCompletes(bool completes);
    // Whether the next loads of a rewarded video fail (false at start): the listener hears an
    // error and nothing is loaded until a later attempt works.
    static void SetRewardedVideoLoadFails(bool fails);
    // How long a shown video plays (kRewardedVideoPlaySeconds at start; 0: a frame).
    static void SetRewardedVideoPlaySeconds(double seconds);

    // Calls the listener of `kind` with any event, in the next frame.
    static void Fire(AdKind kind, int eventCode, AdErrorInfo error = {});

    // The SDK's name of an event code.
    static std::string EventName(int eventCode);

    struct Requests {
        int initializations = 0;
        int bannerShows = 0;
        int bannerDismissals = 0;
        int interstitialShows = 0;
        int rewardedVideoShows = 0;
    };
    static const Requests& Asked();
};

}  // namespace PlatformServices
