#pragma once

#include "scenes/PopupTemplates.h"

// The menus' popups: the card popup, the profile popup, the invalid action, the settings, the
// rating and the waiting and internet-check notices.
template <>
Engine::GameObject* BuildPopup<CollectionCharacterPopUp>();
template <>
Engine::GameObject* BuildPopup<CharacterProfilePopup>();
template <>
Engine::GameObject* BuildPopup<InvalidActionPopUp>();
template <>
Engine::GameObject* BuildPopup<SettingsPopup>();
template <>
Engine::GameObject* BuildPopup<RateMePopup>();
template <>
Engine::GameObject* BuildPopup<WaitingPopup>();
template <>
Engine::GameObject* BuildPopup<InternetCheckPopup>();

// The "CharacterCard" template, which the fighter popups hold.
void RegisterCardTemplate();
