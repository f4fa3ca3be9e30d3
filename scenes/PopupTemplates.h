#pragma once

#include "game/navigation/PopupManager.h"

// The popup templates the popup manager opens, in the order its requests search them.
PopupList GamePopupTemplates();

// Registers the "PopupManager" template and every popup template.
void RegisterPopupTemplates();
