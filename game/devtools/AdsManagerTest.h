#pragma once

#include <deque>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

// The developer screen of the advertisement manager: its buttons request and show each kind
// of advert, and every listener event the manager logs is printed on its label.
class AdsManagerTest : public Engine::Component {
public:
    // What the manager's listeners start their lines with.
    static constexpr const char* kListenerPrefix = "[Pembo1 Mas]";
    static constexpr std::size_t kShownLines = 8;

    Engine::Ref<Engine::Text> eventsText;

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    void RequestInterstitial();
    void ShowInterstitial();
    void LoadRewardedVideo();
    void RequestRewardedVideo();
    void ShowRewardedVideo();

    // The listener lines seen, oldest first, the last kShownLines of them.
    const std::deque<std::string>& Events() const { return events_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Print(const std::string& line);

    int sink_ = -1;
    std::deque<std::string> events_;
};
