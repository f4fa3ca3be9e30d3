/*
 * Switches the shop between its gems and heroes tabs, opens the pack popups and starts rewarded
 * videos. Both tabs go through SelectTab, and the three pack buttons differ only in the type they
 * pass to OpenPack; price, payment and draw belong to the popup.
 */
#include "game/shop/ShopScreen.h"

#include "game/core/GameManager.h"
#include "game/menus/HomeScreen.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/shop/BuyPackPopUp.h"
#include "services/ads/AdsManagerCustom.h"

namespace {

void OpenPack(PackType type) {
    if (auto* popup = PopupManager::Instance()->ShowPopup<BuyPackPopUp>())
        popup->SetUp(type);
}

}  // namespace

void ShopScreen::Awake() {
    BaseScreen::Awake();
    ShowGems();
}

void ShopScreen::SelectTab(const Engine::Ref<Engine::GameObject>& button,
                           const Engine::Ref<Engine::GameObject>& panel) {
    // Compares the objects themselves, so the pressed tab's button turns green and the other blue.
    for (const auto* tab : {&gemsButton, &heroesButton})
        if (Engine::GameObject* object = tab->Get())
            if (auto* image = object->GetComponent<Engine::Image>())
                image->sprite = tab->Get() == button.Get() ? greenButton : blueButton;
    // Both panels are hidden before the chosen one is shown, so two are never left open together.
    for (const auto* each : {&gemsPanel, &heroesPanel})
        if (Engine::GameObject* object = each->Get())
            object->SetActive(false);
    if (Engine::GameObject* shown = panel.Get())
        shown->SetActive(true);
}

void ShopScreen::ShowGems() {
    SelectTab(gemsButton, gemsPanel);
}

void ShopScreen::HeroesButtonClick(bool) {
    SelectTab(heroesButton, heroesPanel);
}

void ShopScreen::BackButtonAction() {
    // Listeners are told before the switch, while this screen has not yet been left.
    OnBackButtonPress();
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreenThatIs<HomeScreen>();
}

void ShopScreen::BuyGoldPack() {
    OpenPack(PackType::Gold);
}

void ShopScreen::BuySilverPack() {
    OpenPack(PackType::Silver);
}

void ShopScreen::BuyBronzePack() {
    OpenPack(PackType::Bronze);
}

void ShopScreen::ShowRewardedVideo(const std::string& option) {
    GameManager* game = GameManager::Instance();
    if (game->showingVideo)
        return;
    auto* ads = game->Get<AdsManagerCustom>();
    // A missing ads manager counts as a failure, just like a refused video. The result is passed
    // on after a success too, so the caption helper learns when the message no longer applies.
    const bool failed = ads == nullptr || !ads->TryShowRewardedVideo(option);
    if (Engine::GameObject* video = videoButton.Get())
        LocalizedText::ShowKeyWhile(*video, kVideoUnavailableKey, failed, videoCaption);
}
