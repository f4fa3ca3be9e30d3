#pragma once

#include "ui/PopupManager.h"

// The popups of the road of a fight: the stage selection and the two result views.
PopupList FightRoadPopupTemplates();
void RegisterFightRoadPopupTemplates();
