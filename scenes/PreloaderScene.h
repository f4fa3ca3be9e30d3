#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"

namespace TesmaroSystem {
class IdentityManager;
}

// Storage file names of the two identity modes.
inline constexpr const char* kGuestFileName = "guest.dat";
inline constexpr const char* kSignedInFileName = "player.dat";

// The fighters requested right after the stage bundles: the twelve starters of the first run.
std::vector<std::int32_t> InitialFighters();

// The identity manager with its switch, a guest services object (standalone login, the
// byte-shifted file, standalone achievements) and a signed-in one (the game services' login,
// cloud saved games and achievements).
TesmaroSystem::IdentityManager* BuildIdentityManager();

// The start scene: the preloader and its drivers, the identity manager, the bundle downloader
// with its panels, the loading panel and the first-run language panel.
void BuildPreloaderScene();
