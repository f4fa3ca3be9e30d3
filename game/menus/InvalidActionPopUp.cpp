#include "game/menus/InvalidActionPopUp.h"

#include "game/content/Localization.h"
#include "game/menus/HomeScreen.h"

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
        HomeScreen::ReportMissingTarget("InvalidActionPopUp", "shop's gem tab (ShopScreen)");
        OnGoGems.Invoke();
    }
    Close();
}
