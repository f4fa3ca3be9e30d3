/*
 * SetUp stores the gem choice with the texts, and CloseButton acts on it later: first the shop,
 * then the events, then the popup's own closing.
 */
#include "game/menus/InvalidActionPopUp.h"

#include "game/content/Localization.h"
#include "game/navigation/ScreenManager.h"
#include "game/shop/ShopScreenBase.h"

void InvalidActionPopUp::SetUp(const std::string& titleKey, const std::string& contentKey,
                               bool gems) {
    goGems = gems;
    if (title)
        title->text = Localization::GetString(titleKey);
    if (content)
        content->text = Localization::GetString(contentKey);
}

void InvalidActionPopUp::CloseButton() {
    if (goGems) {
        if (ScreenManager* screens = ScreenManager::Instance()) {
            screens->SwitchToScreenThatIs<ShopScreenBase>();
            if (ShopScreenBase* shop = screens->FindScreen<ShopScreenBase>())
                shop->ShowGems();
        }
        // Raised even without a screen manager, so listeners make way in either case.
        OnGoGems.Invoke();
    }
    OnCloseButton.Invoke();
    Close();
}
