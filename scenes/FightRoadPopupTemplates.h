#pragma once

#include "game/navigation/PopupManager.h"

// The popups of the road of a fight: the stage selection and the two result views.
PopupList FightRoadPopupTemplates();
void RegisterFightRoadPopupTemplates();
