#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/content/LocalizedText.h"

#include "game/shop/ShopScreenBase.h"
#include "platform/ui/Image.h"

// The shop: a gems tab and a heroes tab with the fighter packs, and rewarded videos.
class ShopScreen : public ShopScreenBase {
public:
    Engine::Ref<Engine::GameObject> gemsButton;
    Engine::Ref<Engine::GameObject> heroesButton;
    Engine::Ref<Engine::GameObject> gemsPanel;
    Engine::Ref<Engine::GameObject> heroesPanel;
    std::shared_ptr<Engine::Sprite> greenButton;
    std::shared_ptr<Engine::Sprite> blueButton;
    // The rewarded-video button; it says so when no video could be shown.
    Engine::Ref<Engine::GameObject> videoButton;
    // Raised before the switch to the home screen.
    Engine::Event<> OnBackButtonPress;

    // What the video button says when no video could be shown.
    static constexpr const char* kVideoUnavailableKey = "Ads.VideoUnavailable";

    // The bool is ignored, so a click selects the tab whatever its value.
    void GemsButtonClick(bool) { ShowGems(); }
    void HeroesButtonClick(bool);
    void ShowGems() override;
    void BackButtonAction();

    void BuyGoldPack();
    void BuySilverPack();
    void BuyBronzePack();
    void ShowRewardedVideo(const std::string& option);

protected:
    void Awake() override;
    // Leaves the selected tab as it is.
    void OnShow() override {}

private:
    void SelectTab(const Engine::Ref<Engine::GameObject>& button,
                   const Engine::Ref<Engine::GameObject>& panel);

    // The video button's own caption while it says that no video is available.
    std::optional<LocalizedText::Caption> videoCaption;
};
