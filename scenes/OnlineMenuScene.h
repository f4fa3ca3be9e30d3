#pragma once

// The "OnlineMenu" scene.
void RegisterOnlineMenuScene();

// The templates of the two popups that choose the local-network role.
void RegisterOnlineMenuTemplates();
