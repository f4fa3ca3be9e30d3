#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

    // A fresh autopilot of the level plays the player's pad from the next step on.
    static void Engage(int player, AIDifficultyLevel level, std::uint64_t seed);
    // The pad is the player's own again (released, so nothing stays held).
    static void Disengage(int player);
    // The autopilot playing the player's pad, if any.
    static const Autopilot* Engaged(int player);

private:
    AI ai_;
};

// A level by number ("0" to "5") or by name ("veryeasy", "Very Easy", "very_hard"...: case,
// spaces, '-' and '_' do not count).
std::optional<AIDifficultyLevel> ParseAIDifficulty(std::string_view text);

}  // namespace Fight
