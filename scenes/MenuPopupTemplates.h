#pragma once

#include "scenes/PopupTemplates.h"

// The menus' popups: the card popup, the profile popup and the invalid action.
template <>
Engine::GameObject* BuildPopup<CollectionCharacterPopUp>();
template <>
Engine::GameObject* BuildPopup<CharacterProfilePopup>();
template <>
Engine::GameObject* BuildPopup<InvalidActionPopUp>();

// The "CharacterCard" template, which the fighter popups hold.
void RegisterCardTemplate();
