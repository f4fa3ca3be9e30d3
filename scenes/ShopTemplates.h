#pragma once

#include "game/shop/ShopScreen.h"
#include "scenes/PopupTemplates.h"

// The shop screen of the main menu and its pack popup.
ShopScreen* BuildShopScreen(Engine::Transform* canvas);

template <>
Engine::GameObject* BuildPopup<BuyPackPopUp>();
