#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/fight/Battle.h"

namespace Fight {

// The messages of a network game: the host's state of each step and the client's pad.

// One report of the host's battle. Players by number (0: none), moves by their place in their
// fighter's move set.
struct FightEvent {
    enum class Kind : std::uint8_t {
        GameBegin,
        GameEnd,     // player: winner, other: loser
        RoundBegin,  // number
        RoundEnd,    // player: winner, other: loser
        LifePoints,  // value, player
        Timer,       // value
        TimeOver,
        Alert,  // text, player
        Hit,    // box, move (the hitter's), player: hitter
        Block,  // box, move (the attacker's), player: blocker
        Move,   // move, player
    };
    Kind kind = Kind::GameBegin;
    int player = 0;
    int other = 0;
    int number = 0;
    float value = 0;
    std::string text{};
    HitBox box{};
    int move = kNoMove;

    friend bool operator==(const FightEvent& a, const FightEvent& b) {
        return a.kind == b.kind && a.player == b.player && a.other == b.other &&
               a.number == b.number && a.value == b.value && a.text == b.text &&
               a.box.bodyPart == b.box.bodyPart && a.box.x == b.box.x && a.box.y == b.box.y &&
               a.box.radius == b.box.radius && a.move == b.move;
    }
};

// The host's message of one step: the reports since the last one, then the state after them.
struct FightState {
    static constexpr std::size_t kMaxEvents = 64;
    static constexpr std::size_t kMaxText = 256;
    static constexpr std::size_t kMaxProjectiles = 64;

    std::vector<FightEvent> events;
    BattleSnapshot snapshot;

    std::vector<std::uint8_t> Encode() const;
    // Empty for anything that is not a well-formed state.
    static std::optional<FightState> Decode(std::span<const std::uint8_t> bytes);
};

// The client's message of one step: its player's pad.
struct PadInput {
    float horizontal = 0;
    float vertical = 0;
    unsigned presses = 0;  // one bit per button pressed since the last message

    std::vector<std::uint8_t> Encode() const;
    static std::optional<PadInput> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace Fight
