#pragma once

#include <string>

#include "game/navigation/Popup.h"
#include "platform/ui/Text.h"

// Tells the player why an action cannot be done; closing it may lead to the gem shop.
class InvalidActionPopUp : public Popup {
public:
    static constexpr TemplateAttribute Template{"InvalidActionPopUp"};
    static constexpr const char* kNotEnoughGemsTitle = "InvalidActionPopUp.NotEnoughtGems.Title";
    static constexpr const char* kNotEnoughGemsContent =
        "InvalidActionPopUp.NotEnoughtGems.Content";
    static constexpr const char* kChangeHeroForGemsTitle =
        "InvalidActionPopUp.ChangeHeroForGems.Title";
    static constexpr const char* kChangeHeroForGemsContent =
        "InvalidActionPopUp.ChangeHeroForGems.Content";

    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> content;
    bool goGems = false;
    // Closing it leads to the gem shop: whatever showed it makes way.
    Engine::Event<> OnGoGems;
    // Its close button was pressed: the popup that opened it closes with it.
    Engine::Event<> OnCloseButton;

    // Localized texts of the two keys.
    void SetUp(const std::string& titleKey, const std::string& contentKey, bool goGems);
    // To the shop's gems tab when asked, then closes with the popup that opened it.
    void CloseButton();
};
