#pragma once

#include "scenes/PopupTemplates.h"

// The "OnlineMenu" scene.
void RegisterOnlineMenuScene();

// The two popups that choose the local-network role.
template <>
Engine::GameObject* BuildPopup<SelectClientHostPopUp>();
template <>
Engine::GameObject* BuildPopup<OnlineModePopup>();
