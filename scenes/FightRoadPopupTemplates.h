#pragma once

#include "scenes/PopupTemplates.h"

// The popups of the road of a fight: the stage selection and the result views.
template <>
Engine::GameObject* BuildPopup<StageSelectionPopup>();
template <>
Engine::GameObject* BuildPopup<VersusModeEndPopup>();
template <>
Engine::GameObject* BuildPopup<StoryModeEndPopup>();
template <>
Engine::GameObject* BuildPopup<SurvivalModeEndPopup>();
