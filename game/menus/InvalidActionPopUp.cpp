#include "game/menus/InvalidActionPopUp.h"

#include "game/collection/CollectionCharacterPopUp.h"
#include "game/content/Localization.h"
#include "game/menus/MainScreen.h"
#include "game/navigation/PopupManager.h"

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
        MainScreen::ReportMissingTarget("InvalidActionPopUp", "shop's gem tab (ShopScreen)");
        if (PopupManager* popups = PopupManager::Instance())
            if (auto* card = popups->GetPopup<CollectionCharacterPopUp>())
                card->ClosePopUp();
    }
    Close();
}
