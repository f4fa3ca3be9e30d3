#pragma once

#include "platform/engine/Engine.h"
#include "services/achievements/IAchievements.h"

namespace TesmaroSystem {

// Base of the achievements back ends.
class PlatformAchievements : public Engine::Component, public IAchievements {};

}  // namespace TesmaroSystem
