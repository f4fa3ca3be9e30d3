#pragma once

#include "game/collection/CharacterProfilePopup.h"
#include "game/collection/CollectionCharacterPopUp.h"
#include "game/fight/PauseGamePopup.h"
#include "game/fight/StoryModeEndPopup.h"
#include "game/fight/VersusModeEndPopup.h"
#include "game/menus/DisconnectedPopUp.h"
#include "game/menus/InvalidActionPopUp.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/YesNoPopup.h"
#include "game/online/OnlineModePopup.h"
#include "game/online/SelectClientHostPopUp.h"
#include "game/pick/StageSelectionPopup.h"
#include "game/startup/FirstCharacterPopUp.h"
#include "game/startup/WelcomePopUp.h"
#include "platform/engine/Engine.h"

// Builds the template of the popup class P. Each builder lives with its feature's scene data;
// the header of that data declares it.
template <typename P>
Engine::GameObject* BuildPopup();

template <typename... P>
struct PopupTypes {};

// Every popup of the game, in the order the popup manager's requests search them. Each one's
// template is registered under the name its class carries, built by its `BuildPopup`.
using GamePopups = PopupTypes<MessageBoxPopup, WelcomePopUp, DisconnectedPopUp, FirstCharacterPopUp,
                              YesNoPopup, PauseGamePopup, SelectClientHostPopUp, OnlineModePopup,
                              CollectionCharacterPopUp, CharacterProfilePopup, InvalidActionPopUp,
                              StageSelectionPopup, VersusModeEndPopup, StoryModeEndPopup>;

// The popup templates the popup manager opens: the game's popups, in their order.
PopupList GamePopupTemplates();

// Registers the "PopupManager" template and every popup template.
void RegisterPopupTemplates();
