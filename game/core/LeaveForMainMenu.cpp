/*
 * Both functions tolerate a missing game manager: the advert is skipped, but the menu scene still
 * loads.
 */
#include "game/core/LeaveForMainMenu.h"

#include "game/core/GameManager.h"
#include "platform/engine/Engine.h"
#include "services/ads/AdsManagerCustom.h"

void ShowInterstitialUnlessPurchased() {
    GameManager* game = GameManager::Instance();
    if (game != nullptr && !game->savedData().realPurchaseMade)
        if (AdsManagerCustom* ads = game->Get<AdsManagerCustom>())
            ads->ShowInterstitial();
}

void LoadMainMenuOn(GameScreen screen) {
    // Stored before the load, so the value is in place when the scene starts.
    if (GameManager* game = GameManager::Instance())
        game->mainMenuInitialScreen = screen;
    Engine::SceneManager::LoadScene("MainMenu");
}
