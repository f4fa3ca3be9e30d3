#include "ui/SplashScreen.h"

#include "flow/GameManager.h"
#include "services/AdsManagerCustom.h"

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
