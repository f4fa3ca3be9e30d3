#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/core/GameEnums.h"
#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"

// The component of the scene "FenraPreloader": reports the start of a combat to analytics and
// goes on to the fight scene "FenraTrainingRoom".
class FenraPreloader : public Engine::Component {
public:
    static constexpr const char* kCombatStartEvent = "CombatStart";

    // The analytics parameters of a combat in that mode; empty for a value outside the modes.
    static std::vector<std::pair<std::string, PlatformServices::AnalyticsValue>> CombatParameters(
        PlayMode mode);

    void Start() override;

private:
    Engine::Routine StartLoadingFight();
};
