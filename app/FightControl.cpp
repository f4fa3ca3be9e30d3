#include "app/FightControl.h"

#include <cstdint>
#include <limits>

#include "platform/engine/Application.h"
#include "platform/fight/Autopilot.h"

std::optional<std::string> SetAutopilot(std::string_view level) {
    if (level == "off") {
        Fight::Autopilot::Disengage(1);
        return std::nullopt;
    }
    const auto parsed = Fight::ParseAIDifficulty(level);
    if (!parsed)
        return "the autopilot level must be 0 to 5, a level name or off, not '" +
               std::string(level) + "'";
    // Drawn from the engine's source: the tour seeds it, so the tour plays the same every time.
    const auto seed =
        static_cast<std::uint64_t>(Engine::Random::Range(0, std::numeric_limits<int>::max()));
    Fight::Autopilot::Engage(1, *parsed, seed);
    return std::nullopt;
}
