#include "game/menus/SplashScreen.h"

#include "game/core/GameManager.h"
#include "services/ads/AdsManagerCustom.h"

void SplashScreen::PointerUpAction() {
    GameManager* game = GameManager::Instance();
    // Players who have paid see no banner, here as everywhere else.
    if (!game->savedData().realPurchaseMade) {
        if (auto* ads = game->Get<AdsManagerCustom>()) {
            ads->RequestAdmobBanner();
            ads->ShowBanner();
        }
    }
    OnPointerUp();
}
