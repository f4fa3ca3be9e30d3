/*
 * When the package shows its pause screen, this opens the pause popup through the popup manager;
 * without a manager, or with the popup already open, nothing happens.
 */
#include "game/fight/CustomPauseScreen.h"

#include "game/fight/PauseGamePopup.h"
#include "game/navigation/PopupManager.h"

void CustomPauseScreen::OnShow() {
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr || popups->HasPopup<PauseGamePopup>())
        return;
    if (PauseGamePopup* popup = popups->ShowPopup<PauseGamePopup>())
        popup->OnPopupClose.Add(this, &CustomPauseScreen::Popup_OnPopupClose);
}

void CustomPauseScreen::OnDestroy() {
    Fight::PauseScreenComponent::OnDestroy();
}
