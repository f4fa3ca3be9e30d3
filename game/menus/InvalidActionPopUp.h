#pragma once

#include <string>

#include "game/navigation/Popup.h"
#include "platform/ui/Text.h"

// Tells the player why an action cannot be done; closing it may lead to the gem shop.
class InvalidActionPopUp : public Popup {
public:
    static constexpr TemplateAttribute Template{"InvalidActionPopUp"};
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> content;
    bool goGems = false;
    // Closing it leads to the gem shop: whatever showed it makes way.
    Engine::Event<> OnGoGems;

    // Localized texts of the two keys.
    void SetUp(const std::string& titleKey, const std::string& contentKey, bool goGems);
    void CloseButton();
};
