#pragma once

#include "game/collection/FighterPopupBase.h"

// A read-only profile of a fighter: card, texts and model in its own colours.
class CharacterProfilePopup : public FighterPopupBase {
public:
    static constexpr TemplateAttribute Template{"CharacterProfilePopup"};
};
