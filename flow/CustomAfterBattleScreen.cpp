/*
 * Replaces the after-battle display with a jump to the main menu, offering an interstitial first
 * to players without a purchase.
 */
#include "flow/CustomAfterBattleScreen.h"

#include "flow/GameManager.h"
#include "services/AdsManagerCustom.h"
#include "ui/FightScreen.h"

void CustomAfterBattleScreen::OnShow() {
    Fight::AfterBattleScreenComponent::OnShow();
    GameManager* game = GameManager::Instance();
    if (game != nullptr && !game->savedData().realPurchaseMade)
        if (AdsManagerCustom* ads = game->Get<AdsManagerCustom>())
            ads->ShowInterstitial();
    FightScreen::isStart = false;
    FightScreen::NewFightReported();
    // Set before the scene load is requested, so the menu's initial screen is already chosen by
    // then.
    if (game != nullptr)
        game->mainMenuInitialScreen = GameScreen::FightScreen;
    Engine::SceneManager::LoadScene("MainMenu");
}

void CustomAfterBattleScreen::OnDestroy() {
    Fight::AfterBattleScreenComponent::OnHide();
    Fight::AfterBattleScreenComponent::OnDestroy();
}
