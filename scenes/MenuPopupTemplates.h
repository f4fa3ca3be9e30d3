#pragma once

#include "game/navigation/PopupManager.h"

// The menus' popups (card popup, profile popup, invalid action) and the card template.
PopupList MenuPopupTemplates();
void RegisterMenuPopupTemplates();
