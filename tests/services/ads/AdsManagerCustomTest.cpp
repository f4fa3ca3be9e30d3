#include "services/ads/AdsManagerCustom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/SingletonTestAccess.h"

namespace {

using PlatformServices::AdKind;
using PlatformServices::AdMediation;

class AdsManagerCustomTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The manager is a singleton with static state, so what an earlier test left behind is
        // cleared before the sink is set. The sink writes into this fixture, which stands in for
        // the player's purse.
        SingletonTestAccess::Reset<AdsManagerCustom>();
        AdsManagerCustom::SetGemsRewardSink([this](std::int32_t gems) { paid.push_back(gems); });
        // These follow the SDK's events frame by frame: a shown video plays in one.
        AdMediation::SetRewardedVideoPlaySeconds(0);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        SingletonTestAccess::Reset<AdsManagerCustom>();
    }
    // The frame stepped here runs the manager's start, so on return the SDK is initialized, the
    // listeners are in place and the interstitial timer has already lost one frame. The pointer is
    // not owned by the caller.
    AdsManagerCustom* MakeManager() {
        auto* manager =
            Engine::GameObject::Create("AdsManagerCustom")->AddComponent<AdsManagerCustom>();
        Frames(1);  // its start
        return manager;
    }
    // Other levels are left out so that whole lists of lines can be compared exactly.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines())
            if (line.level == Engine::LogLevel::Info)
                out.push_back(line.text);
        return out;
    }

    Engine::LogCapture log;
    std::vector<std::int32_t> paid;
};

TEST_F(AdsManagerCustomTest, StartsTheSdkInstallsListenersAndHidesTheBanner) {
    // Shown before the manager exists, so that the start has a visible banner to hide.
    AdMediation::ShowBanner();
    AdsManagerCustom* manager = MakeManager();
    EXPECT_TRUE(AdMediation::IsInitialized());
    EXPECT_FALSE(AdMediation::IsBannerVisible());
    EXPECT_EQ(AdMediation::Asked().bannerDismissals, 1);
    EXPECT_FLOAT_EQ(manager->interstitialTimer, 30.0f - runtime->FrameSeconds());
    Frames(1);  // the banner's closed event reaches the installed listener
    EXPECT_TRUE(log.Contains("[Pembo1 Mas] Banner ad has been closed."));
    runtime->RunFor(1.0);
    // Two single frames and a full second have passed since 30, so the timer is below 29.
    EXPECT_LT(manager->interstitialTimer, 29.0f);
}

TEST_F(AdsManagerCustomTest, ListenersLogEveryEventByKindAndCode) {
    struct Case {
        AdKind kind;
        int code;
        std::vector<std::string> lines;
    };
    // An event first logs a general line with its kind, code name and message, then a second line
    // if that kind handles the code. A reward (2001) means something only for a rewarded video, so
    // the other kinds log one line; 3000 has no name and appears as its number. Text is compared
    // exactly, spelling included, so a changed log string must be changed here too.
    const Case cases[] = {
        {AdKind::Banner,
         -1,
         {"[Pembo1 Mas] BannerdDelegate:AD_ERROR\nno fill",
          "[Pembo1 Mas] Banner ad error, no fill"}},
        {AdKind::Banner,
         1001,
         {"[Pembo1 Mas] BannerdDelegate:AD_SHOWN\nno fill",
          "[Pembo1 Mas] Banner ad has been shown."}},
        {AdKind::Banner,
         1002,
         {"[Pembo1 Mas] BannerdDelegate:AD_CLOSED\nno fill",
          "[Pembo1 Mas] Banner ad has been closed."}},
        {AdKind::Banner, 2001, {"[Pembo1 Mas] BannerdDelegate:AD_REWARDED\nno fill"}},
        {AdKind::Interstitial,
         -1,
         {"[Pembo1 Mas] InterstitialAdDelegate:AD_ERROR\nno fill",
          "[Pembo1 Mas] Interstital ad error, no fill"}},
        {AdKind::Interstitial,
         1001,
         {"[Pembo1 Mas] InterstitialAdDelegate:AD_SHOWN\nno fill",
          "[Pembo1 Mas] Interstital ad has been shown."}},
        {AdKind::Interstitial,
         1002,
         {"[Pembo1 Mas] InterstitialAdDelegate:AD_CLOSED\nno fill",
          "[Pembo1 Mas] Interstital ad has been closed."}},
        {AdKind::Interstitial, 2001, {"[Pembo1 Mas] InterstitialAdDelegate:AD_REWARDED\nno fill"}},
        {AdKind::RewardedVideo,
         -1,
         {"[Pembo1 Mas] RewardVideoDelegate:AD_ERROR\nno fill",
          "[Pembo1 Mas] Reward video ad error, no fill"}},
        {AdKind::RewardedVideo,
         1001,
         {"[Pembo1 Mas] RewardVideoDelegate:AD_SHOWN\nno fill",
          "[Pembo1 Mas] Reward video ad has shown successful."}},
        {AdKind::RewardedVideo,
         1002,
         {"[Pembo1 Mas] RewardVideoDelegate:AD_CLOSED\nno fill",
          "[Pembo1 Mas] Reward video ad has been closed."}},
        {AdKind::RewardedVideo,
         2001,
         {"[Pembo1 Mas] RewardVideoDelegate:AD_REWARDED\nno fill",
          "[Pembo1 Mas] Reward video ad reward, give rewards to the player."}},
        {AdKind::RewardedVideo, 3000, {"[Pembo1 Mas] RewardVideoDelegate:AD_EVENT_3000\nno fill"}},
    };
    MakeManager();
    // An event raised by the start itself is delivered in this frame and cannot slip in among the
    // first case's lines.
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        log.Clear();
        AdMediation::Fire(c.kind, c.code, {"no fill"});
        EXPECT_TRUE(InfoLines().empty());  // not inside the call
        Frames(1);
        EXPECT_EQ(InfoLines(), c.lines);
    }
}

TEST_F(AdsManagerCustomTest, AWatchedVideoPaysTheMoneyRewardOnce) {
    struct Case {
        std::string identifier;
        std::vector<std::int32_t> paid;
    };
    // The identifier decides the payment, and letter case does not matter: "MONEY" and "money"
    // both pay 10, while "rewarded_video" and an empty one pay nothing through the sink.
    const Case cases[] = {{"MONEY", {10}}, {"money", {10}}, {"rewarded_video", {}}, {"", {}}};
    AdsManagerCustom* manager = MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        paid.clear();
        AdMediation::SetRewardedVideoLoaded(true);
        manager->ShowRewardedVideo(c.identifier);
        EXPECT_EQ(manager->rewardIdentifier, c.identifier);
        Frames(3);  // shown, rewarded, closed
        EXPECT_EQ(paid, c.paid);
        // The reward clears the identifier, and that is what makes a repeated reward event pay
        // nothing.
        EXPECT_EQ(manager->rewardIdentifier, "");
        // A second reward event for the same video pays nothing.
        AdMediation::Fire(AdKind::RewardedVideo, 2001);
        Frames(1);
        EXPECT_EQ(paid, c.paid);
    }
}

TEST_F(AdsManagerCustomTest, AWatchedVideoTellsWhatItWasForOnce) {
    std::vector<std::string> rewarded;
    const Engine::HandlerId handler = AdsManagerCustom::OnVideoRewarded.Add(
        [&](const std::string& identifier) { rewarded.push_back(identifier); });
    AdsManagerCustom* manager = MakeManager();
    AdMediation::SetRewardedVideoLoaded(true);
    manager->ShowRewardedVideo("rewarded_video");
    Frames(3);
    AdMediation::Fire(AdKind::RewardedVideo, 2001);
    Frames(1);
    AdMediation::SetRewardedVideoLoaded(true);
    // This video ends without a reward event, so "money" must neither be reported nor paid.
    AdMediation::SetRewardedVideoCompletes(false);
    manager->ShowRewardedVideo("money");
    Frames(3);
    // The event is static and outlives the test, while the handler refers to a local vector, so it
    // has to be removed before the test returns.
    AdsManagerCustom::OnVideoRewarded.Remove(handler);
    EXPECT_EQ(rewarded, (std::vector<std::string>{"rewarded_video"}));
    EXPECT_TRUE(paid.empty());  // the caller pays it, not the money sink
}

TEST_F(AdsManagerCustomTest, AVideoClosedWithoutRewardKeepsItsIdentifier) {
    AdsManagerCustom* manager = MakeManager();
    AdMediation::SetRewardedVideoLoaded(true);
    AdMediation::SetRewardedVideoCompletes(false);
    manager->ShowRewardedVideo("money");
    Frames(3);
    EXPECT_TRUE(paid.empty());
    // Only a reward clears the identifier; closing alone leaves it.
    EXPECT_EQ(manager->rewardIdentifier, "money");
    EXPECT_TRUE(log.Contains("[Pembo1 Mas] Reward video ad has been closed."));
}

TEST_F(AdsManagerCustomTest, TheStandInLoadsVideosOnItsOwnAndAVideoPlaysForSeconds) {
    // Undoes the zero set by the fixture, so the video takes its real length.
    AdMediation::SetRewardedVideoPlaySeconds(AdMediation::kRewardedVideoPlaySeconds);
    AdsManagerCustom* manager = MakeManager();  // its listener is installed
    EXPECT_FALSE(AdMediation::IsRewardedVideoLoaded());
    runtime->RunFor(AdMediation::kRewardedVideoLoadSeconds + 0.1);
    ASSERT_TRUE(AdMediation::IsRewardedVideoLoaded());

    manager->ShowRewardedVideo("money");
    EXPECT_TRUE(AdMediation::IsRewardedVideoPlaying());
    // Stops half a second before the end; the next second then carries it half a second past, so
    // neither check hangs on a single frame.
    runtime->RunFor(AdMediation::kRewardedVideoPlaySeconds - 0.5);
    EXPECT_TRUE(AdMediation::IsRewardedVideoPlaying());
    EXPECT_TRUE(paid.empty());
    runtime->RunFor(1.0);
    EXPECT_FALSE(AdMediation::IsRewardedVideoPlaying());
    EXPECT_EQ(paid, (std::vector<std::int32_t>{10}));
    EXPECT_TRUE(log.Contains("[Pembo1 Mas] Reward video ad has been closed."));
    // The next one loads after the close.
    EXPECT_FALSE(AdMediation::IsRewardedVideoLoaded());
    runtime->RunFor(AdMediation::kRewardedVideoLoadSeconds + 0.1);
    EXPECT_TRUE(AdMediation::IsRewardedVideoLoaded());
}

TEST_F(AdsManagerCustomTest, AFailedLoadIsReportedAndTheVideoIsNotReady) {
    // Set before the manager starts, so that the very first load fails.
    AdMediation::SetRewardedVideoLoadFails(true);
    AdsManagerCustom* manager = MakeManager();
    runtime->RunFor(AdMediation::kRewardedVideoLoadSeconds + 0.1);
    EXPECT_FALSE(AdMediation::IsRewardedVideoLoaded());
    EXPECT_TRUE(
        log.Contains("[Pembo1 Mas] Reward video ad error, The rewarded video failed to load"));
    int failed = 0;
    Engine::HandlerId id = AdsManagerCustom::OnVideoFailed.Add([&] { ++failed; });
    // Showing with nothing loaded raises OnVideoFailed inside the call: the handler is removed
    // before another frame runs and has still counted one.
    manager->ShowRewardedVideo("money");
    AdsManagerCustom::OnVideoFailed.Remove(id);
    EXPECT_EQ(failed, 1);
    // A later attempt that works loads one.
    AdMediation::SetRewardedVideoLoadFails(false);
    runtime->RunFor(AdMediation::kRewardedVideoRetrySeconds + 0.1);
    EXPECT_TRUE(AdMediation::IsRewardedVideoLoaded());
}

TEST_F(AdsManagerCustomTest, NoVideoLoadedRaisesVideoFailed) {
    AdsManagerCustom* manager = MakeManager();
    int failed = 0;
    Engine::HandlerId id = AdsManagerCustom::OnVideoFailed.Add([&] { ++failed; });
    manager->ShowRewardedVideo("money");
    AdsManagerCustom::OnVideoFailed.Remove(id);
    EXPECT_EQ(failed, 1);
    // The manager checks for a loaded video itself, so the SDK is not even asked to show one.
    EXPECT_EQ(AdMediation::Asked().rewardedVideoShows, 0);
    Frames(2);
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdsManagerCustomTest, InterstitialsShowOnlyWhenLoaded) {
    AdsManagerCustom* manager = MakeManager();
    manager->ForceInterstitial();
    manager->ShowInterstitial();
    EXPECT_EQ(AdMediation::Asked().interstitialShows, 0);

    AdMediation::SetInterstitialLoaded(true);
    manager->ForceInterstitial();
    EXPECT_EQ(AdMediation::Asked().interstitialShows, 1);
    // Showing uses up the loaded ad; another has to load before the next show.
    EXPECT_FALSE(AdMediation::IsInterstitialLoaded());
    Frames(2);
    EXPECT_TRUE(log.Contains("[Pembo1 Mas] Interstital ad has been shown."));
    EXPECT_TRUE(log.Contains("[Pembo1 Mas] Interstital ad has been closed."));
}

TEST_F(AdsManagerCustomTest, ASecondManagerGivesWayAndTheFirstKeepsItsListeners) {
    AdsManagerCustom* first = MakeManager();
    // Held by a Ref, not a raw pointer, because this object is destroyed within the next frames
    // and Alive can still be asked afterwards.
    Engine::Ref<AdsManagerCustom> second =
        Engine::GameObject::Create("AdsManagerCustom")->AddComponent<AdsManagerCustom>();
    Frames(2);
    EXPECT_FALSE(second.Alive());
    EXPECT_EQ(AdsManagerCustom::Instance(), first);
    EXPECT_EQ(AdMediation::Asked().initializations, 1);

    log.Clear();
    AdMediation::Fire(AdKind::Banner, 1001);
    Frames(1);
    // Exactly one line shows that the first manager's listeners were neither removed nor doubled
    // by the second.
    EXPECT_EQ(log.Count("[Pembo1 Mas] Banner ad has been shown."), 1);
}

TEST_F(AdsManagerCustomTest, TheManagerSurvivesSceneLoads) {
    Engine::SceneManager::RegisterScene("Next", [] {});
    // A Ref again, so that the check after the load is valid even if the manager had been
    // destroyed with the old scene.
    Engine::Ref<AdsManagerCustom> manager = MakeManager();
    Engine::SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_TRUE(manager.Alive());
}

TEST_F(AdsManagerCustomTest, OlderHandlersReportACompletedVideoHalfASecondAfterItCloses) {
    AdsManagerCustom* manager = MakeManager();
    int completed = 0;
    Engine::HandlerId id = AdsManagerCustom::OnVideoCompleted.Add([&] { ++completed; });
    // Set by hand because these handlers are called directly, without a show to store it.
    manager->rewardIdentifier = "money";
    manager->AdmobRewardedAdCompleted();
    EXPECT_EQ(paid, (std::vector<std::int32_t>{10}));
    manager->AdmobRewardedAdClosed();
    // The reward is paid at once, but the completed event waits half a second after the close:
    // nothing at 0.45 s, raised by 0.55 s. The flag is then lowered.
    runtime->RunFor(0.45);
    EXPECT_EQ(completed, 0);
    runtime->RunFor(0.1);
    AdsManagerCustom::OnVideoCompleted.Remove(id);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(manager->completedAdmobVideo);
}

TEST_F(AdsManagerCustomTest, OlderHandlersOpenTheVideoPanelWhenTheDailyVideoClosesUnwatched) {
    AdsManagerCustom* manager = MakeManager();
    auto* holder = Engine::GameObject::Create("Popup");
    auto* panel = Engine::GameObject::Create("VideoButtonPanel", &holder->transform());
    panel->SetActive(false);
    // Parent and panel are both inactive, so the manager has to find the panel among inactive
    // objects. The check reads activeSelf, the panel's own flag, which does not depend on the
    // parent.
    holder->SetActive(false);
    manager->rewardIdentifier = "rewarded_video";
    manager->AdmobRewardedAdClosed();
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
