#pragma once

#include <cstdint>
#include <optional>

#include "platform/fight/Random.h"
#include "platform/fight/Types.h"

namespace Fight {

class Battle;
class Fighter;

// What a side does in one step, from its computer control or its pad. Horizontal is in world
// terms (+1 right), vertical +1 up.
struct Command {
    float horizontal = 0;
    float vertical = 0;
    std::optional<Button> press;
};

// How a difficulty level plays.
struct AIProfile {
    int thinkInterval;    // steps between two decisions
    float attackChance;   // to attack when in reach
    float blockChance;    // to block an attack coming at it
    float comboChance;    // to cancel a move into a follow-up
    float specialChance;  // to spend gauge when a gauge move is in reach
    float punishChance;   // to attack an opponent that is recovering or reeling
    float retreatChance;  // to step back instead of closing in
    float jumpChance;     // to jump in instead of walking
};

// The computer control of a side: decides at the level's pace from what it sees of both
// fighters, with its own seeded source.
class AI {
public:
    AI(AIDifficultyLevel level, std::uint64_t seed);

    Command Think(const Battle& battle, const Fighter& self);

    AIDifficultyLevel Level() const { return level_; }
    const AIProfile& Profile() const { return ProfileOf(level_); }
    static const AIProfile& ProfileOf(AIDifficultyLevel level);

private:
    Command Decide(const Battle& battle, const Fighter& self);
    static bool ShotComing(const Battle& battle, const Fighter& self);

    AIDifficultyLevel level_;
    Random random_;
    Command movement_;  // kept between decisions
    int sinceDecision_ = 0;
    int seenOpponentMove_ = -1;
    bool blockThisMove_ = false;
    int seenOwnMove_ = -1;
    bool comboThisMove_ = false;
};

}  // namespace Fight
