/*
 * Passes button presses to the shared ads manager and mirrors matching log lines on a label.
 * Presses go out through Ads(), which looks the manager up each time and may return null; results
 * come back through the log sink that Awake adds and OnDestroy removes. The two Load methods
 * bypass the manager and set the mediation layer's loaded flags.
 */
#include "game/devtools/AdsManagerTest.h"

#include "platform/services/AdMediation.h"
#include "services/ads/AdsManagerCustom.h"

namespace {

AdsManagerCustom* Ads() {
    return AdsManagerCustom::Instance();
}

}  // namespace

void AdsManagerTest::Awake() {
    // The sink can outlive a bare this, so it holds a Ref and tests it on each line before
    // printing.
    Engine::Ref<AdsManagerTest> self = this;
    sink_ = Engine::Log::AddSink([self](const Engine::LogLine& line) {
        if (AdsManagerTest* alive = self.Get();
            alive != nullptr && line.text.rfind(kListenerPrefix, 0) == 0)
            alive->Print(line.text);
    });
}

void AdsManagerTest::OnDestroy() {
    if (sink_ >= 0)
        Engine::Log::RemoveSink(sink_);
    // -1 marks that no sink is held, so a second call removes nothing.
    sink_ = -1;
}

void AdsManagerTest::Print(const std::string& line) {
    events_.push_back(line);
    // With eight lines shown, the ninth drops the first.
    while (events_.size() > kShownLines)
        events_.pop_front();
    if (Engine::Text* label = eventsText.Get()) {
        std::string text;
        for (const std::string& event : events_)
            text += (text.empty() ? "" : "\n") + event;
        label->text = text;
    }
}

void AdsManagerTest::RequestBanner() {
    if (AdsManagerCustom* ads = Ads())
        ads->RequestAdmobBanner();
}

void AdsManagerTest::ShowBanner() {
    if (AdsManagerCustom* ads = Ads())
        ads->ShowBanner();
}

void AdsManagerTest::HideBanner() {
    if (AdsManagerCustom* ads = Ads())
        ads->HideBanner();
}

// The stand-in SDK has an advert ready once it is told so.
void AdsManagerTest::LoadInterstitial() {
    PlatformServices::AdMediation::SetInterstitialLoaded(true);
}

void AdsManagerTest::RequestInterstitial() {
    if (AdsManagerCustom* ads = Ads())
        ads->RequestAdmobInterstitial();
}

void AdsManagerTest::ShowInterstitial() {
    if (AdsManagerCustom* ads = Ads())
        ads->ShowInterstitial();
}

void AdsManagerTest::LoadRewardedVideo() {
    PlatformServices::AdMediation::SetRewardedVideoLoaded(true);
}

void AdsManagerTest::RequestRewardedVideo() {
    if (AdsManagerCustom* ads = Ads())
        ads->RequestAdmobRewarded();
}

void AdsManagerTest::ShowRewardedVideo() {
    if (AdsManagerCustom* ads = Ads())
        ads->ShowRewardedVideo("money");
}
