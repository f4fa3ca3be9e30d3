/*
 * Wraps the card and the level label behind null checks, so either may be left unassigned.
 */
#pragma once

#include <string>

#include "game/collection/CharacterCard.h"
#include "game/navigation/Popup.h"
#include "platform/ui/Text.h"

// Shows a fighter's card and its new level.
class LevelUpPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"LevelUpPopup"};

    Engine::Ref<CharacterCard> characterCard;
    Engine::Ref<Engine::Text> levelText;

    // Reads the label itself; without one it gives an empty string and SetLevelText does nothing.
    std::string LevelText() const { return levelText ? levelText->text : std::string(); }
    void SetLevelText(const std::string& value) {
        if (levelText)
            levelText->text = value;
    }
    void UpdateCardFromIdentifier(int identifier);
};
