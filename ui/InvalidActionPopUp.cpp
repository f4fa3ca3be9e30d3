/*
 * Fills a notice's title and text from localization keys and closes it on its button. SetUp()
 * stores the gem flag that CloseButton() later reads, so it must run before the button is used.
 */
#include "ui/InvalidActionPopUp.h"

#include "content/Localization.h"
#include "ui/CollectionCharacterPopUp.h"
#include "ui/MainScreen.h"
#include "ui/PopupManager.h"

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
        // The fighter card, if open, is closed before this pop-up.
        if (PopupManager* popups = PopupManager::Instance())
            if (auto* card = popups->GetPopup<CollectionCharacterPopUp>())
                card->ClosePopUp();
    }
    Close();
}
