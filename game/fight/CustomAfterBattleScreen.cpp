#include "game/fight/CustomAfterBattleScreen.h"

#include "game/core/GameManager.h"
#include "game/fight/FightScreen.h"
#include "services/ads/AdsManagerCustom.h"

void CustomAfterBattleScreen::OnShow() {
    Fight::AfterBattleScreenComponent::OnShow();
    GameManager* game = GameManager::Instance();
    if (game != nullptr && !game->savedData().realPurchaseMade)
        if (AdsManagerCustom* ads = game->Get<AdsManagerCustom>())
            ads->ShowInterstitial();
    FightScreen::isStart = false;
    FightScreen::NewFightReported();
    if (game != nullptr)
        game->mainMenuInitialScreen = GameScreen::FightScreen;
    Engine::SceneManager::LoadScene("MainMenu");
}

void CustomAfterBattleScreen::OnDestroy() {
    Fight::AfterBattleScreenComponent::OnHide();
    Fight::AfterBattleScreenComponent::OnDestroy();
}
