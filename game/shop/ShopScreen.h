/*
 * Declares a screen whose two tabs each pair a button object with a panel; the click handlers
 * choose a pair.
 */
#pragma once

#include <memory>
#include <string>

#include "game/shop/ShopScreenBase.h"
#include "platform/ui/Image.h"

// The shop: a gems tab and a heroes tab with the fighter packs, and rewarded videos.
class ShopScreen : public ShopScreenBase {
public:
    // SelectTab needs an Image on the button objects to recolour them.
    Engine::Ref<Engine::GameObject> gemsButton;
    Engine::Ref<Engine::GameObject> heroesButton;
    Engine::Ref<Engine::GameObject> gemsPanel;
    Engine::Ref<Engine::GameObject> heroesPanel;
    std::shared_ptr<Engine::Sprite> greenButton;
    std::shared_ptr<Engine::Sprite> blueButton;
    // Raised before the switch to the home screen.
    Engine::Event<> OnBackButtonPress;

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
};
