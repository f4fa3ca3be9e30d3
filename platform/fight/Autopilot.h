#pragma once

#include <cstdint>

#include "platform/fight/AI.h"
#include "platform/fight/InputState.h"

namespace Fight {

// Plays a human side with the package's computer control, through that side's pad: the fight
// still sees a human-controlled player.
class Autopilot : public InputSource {
public:
    Autopilot(AIDifficultyLevel level, std::uint64_t seed) : ai_(level, seed) {}

    void Feed(InputState& input, const Battle& battle, const Fighter& self) override;

    AIDifficultyLevel Level() const { return ai_.Level(); }

private:
    AI ai_;
};

}  // namespace Fight
