/*
 * Turns what a computer-controlled side sees of the battle into one Command per step. Think tries
 * its answers in a fixed order: block a move or shot, follow up its own attack, and otherwise
 * repeat the last movement until the level's interval is over and Decide picks anew. Chances for
 * blocking and follow-ups are rolled once per move and remembered, so a level's odds do not depend
 * on how long a move lasts. All rolls come from one seeded source, so adding, removing or
 * reordering a roll changes the ones after it.
 */
#include "platform/fight/AI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/fight/Battle.h"
#include "platform/fight/Fighter.h"

namespace Fight {

namespace {

// From very easy to impossible: slower and more careless below, quicker and sharper above.
constexpr AIProfile kProfiles[6] = {
    {24, 0.30f, 0.05f, 0.10f, 0.10f, 0.10f, 0.15f, 0.03f},
    {18, 0.40f, 0.15f, 0.25f, 0.25f, 0.20f, 0.12f, 0.03f},
    {12, 0.50f, 0.30f, 0.45f, 0.45f, 0.40f, 0.10f, 0.02f},
    {8, 0.60f, 0.45f, 0.65f, 0.65f, 0.60f, 0.08f, 0.02f},
    {5, 0.70f, 0.60f, 0.80f, 0.80f, 0.80f, 0.05f, 0.01f},
    {2, 0.85f, 0.80f, 0.95f, 0.95f, 0.95f, 0.03f, 0.00f},
};

// The order matters for follow-ups, where the first button that resolves to a move is pressed.
constexpr Button kButtons[kButtonCount] = {Button::Button1, Button::Button2, Button::Button3,
                                           Button::Button4};

}  // namespace

// A blockable shot of the opponent heading this way, near enough to block.
bool AI::ShotComing(const Battle& battle, const Fighter& self) {
    constexpr float kSight = 6;
    for (const Projectile& shot : battle.Projectiles()) {
        if (shot.player == self.PlayerNumber() || !shot.move || !shot.move->blockable)
            continue;
        // Distance still to travel, negative once the shot has passed. A shot at 2 flying right
        // towards a fighter at 5 gives 3 and counts; from -2 it gives 7, beyond sight.
        const float ahead = (self.X() - shot.x) * static_cast<float>(shot.direction);
        if (ahead >= 0 && ahead <= kSight)
            return true;
    }
    return false;
}

AI::AI(AIDifficultyLevel level, std::uint64_t seed) : level_(level), random_(seed) {}

const AIProfile& AI::ProfileOf(AIDifficultyLevel level) {
    // A level outside the table gets the nearest end, so 7 plays as 5.
    return kProfiles[std::clamp(static_cast<int>(level), 0, 5)];
}

Command AI::Think(const Battle& battle, const Fighter& self) {
    if (battle.Phase() != BattlePhase::Fighting || self.Opponent() == nullptr) {
        // Forgets the old movement, so that the next fight does not open with it and the first
        // decision waits a full interval.
        movement_ = {};
        sinceDecision_ = 0;
        return {};
    }
    const AIProfile& profile = Profile();
    const Fighter& opponent = *self.Opponent();
    const float distance = std::abs(opponent.X() - self.X());
    const float toward = opponent.X() >= self.X() ? 1.0f : -1.0f;

    // Each attack of the opponent is weighed once: block it or take the chance.
    if (opponent.State() == FighterState::Attacking && opponent.CurrentMove()) {
        const MoveInfo& move = *opponent.CurrentMove();
        // The serial tells a new move from a further step of the same one. Rolling on every step
        // would make a block nearly certain over a long move.
        if (opponent.MoveSerial() != seenOpponentMove_) {
            seenOpponentMove_ = opponent.MoveSerial();
            blockThisMove_ = random_.Chance(profile.blockChance *
                                            self.Character()->aiInstructions.defensiveness);
        }
        // The move can still hit: with 5 start-up and 3 active frames, that holds below frame 8.
        // The extra 0.75 starts the block slightly outside the move's reach.
        const bool coming = move.blockable && !opponent.MoveConnected() &&
                            opponent.CurrentMoveFrame() <
                                static_cast<float>(move.startUpFrames + move.activeFrames) &&
                            distance <= move.reach + 0.75f;
        if (coming && blockThisMove_ &&
            (self.CanAct() || self.State() == FighterState::BlockStun)) {
            Command block;
            // Blocking is holding away from the opponent. Returning here leaves the decision count
            // and the kept movement as they were, so both resume afterwards.
            block.horizontal = -toward;
            return block;
        }
    }

    // A shot the opponent fired is blocked as its move was meant to be, even once the move is
    // over.
    if (ShotComing(battle, self) && blockThisMove_ &&
        (self.CanAct() || self.State() == FighterState::BlockStun)) {
        Command block;
        block.horizontal = -toward;
        return block;
    }

    if (self.State() == FighterState::Attacking) {
        if (self.MoveSerial() != seenOwnMove_) {
            seenOwnMove_ = self.MoveSerial();
            comboThisMove_ = random_.Chance(profile.comboChance);
        }
        Command command;
        if (comboThisMove_) {
            for (Button button : kButtons) {
                // Asked again on every step of the attack, so the press comes as soon as a button
                // resolves to a move.
                if (battle.ResolveMove(self, button)) {
                    command.press = button;
                    break;
                }
            }
        }
        return command;
    }
    if (!self.CanAct())
        return {};

    // At an interval of 12, eleven calls repeat the kept movement and the twelfth decides. Steps
    // spent blocking, attacking or unable to act do not count.
    if (++sinceDecision_ < profile.thinkInterval)
        return movement_;
    sinceDecision_ = 0;
    return Decide(battle, self);
}

// Needs an opponent, which Think has checked.
Command AI::Decide(const Battle& battle, const Fighter& self) {
    const AIProfile& profile = Profile();
    const Fighter& opponent = *self.Opponent();
    const float distance = std::abs(opponent.X() - self.X());
    const float toward = opponent.X() >= self.X() ? 1.0f : -1.0f;

    struct Option {
        Button button;
        MovePtr move;
    };
    std::vector<Option> inReach;
    float longestReach = 0;
    for (Button button : kButtons) {
        MovePtr move = battle.ResolveMove(self, button);
        if (!move)
            continue;
        // Moves that cost gauge do not count towards the distance to keep, so the fighter closes
        // in far enough for its free ones.
        if (move->gaugeCost <= 0)
            longestReach = std::max(longestReach, move->reach);
        if (move->reach >= distance)
            inReach.push_back({button, move});
    }

    // The opponent is reeling, or its move is past its active frames and still recovering. The
    // punish chance then replaces the attack chance instead of adding to it.
    const bool opening =
        opponent.State() == FighterState::HitStun ||
        (opponent.State() == FighterState::Attacking && opponent.CurrentMove() &&
         opponent.CurrentMoveFrame() >= static_cast<float>(opponent.CurrentMove()->startUpFrames +
                                                           opponent.CurrentMove()->activeFrames));
    const float attackChance = (opening ? profile.punishChance : profile.attackChance) *
                               self.Character()->aiInstructions.aggressiveness;
    if (!inReach.empty() && random_.Chance(attackChance)) {
        // These point into inReach, which must not grow from here on.
        std::vector<const Option*> gauge, plain;
        for (const auto& option : inReach)
            (option.move->gaugeCost > 0 ? gauge : plain).push_back(&option);
        const Option* chosen = nullptr;
        // With only gauge moves in reach one is taken without a roll; otherwise the special chance
        // decides between the two groups. Among gauge moves the highest damage wins, and a tie
        // goes to the earlier button.
        if (!gauge.empty() && (plain.empty() || random_.Chance(profile.specialChance))) {
            chosen = *std::max_element(gauge.begin(), gauge.end(), [](auto* a, auto* b) {
                return a->move->damage < b->move->damage;
            });
        } else if (!plain.empty()) {
            chosen =
                plain[static_cast<std::size_t>(random_.Range(0, static_cast<int>(plain.size())))];
        }
        // Otherwise the old walk would resume after the attack, until the next decision.
        movement_ = {};
        Command attack;
        if (chosen != nullptr)
            attack.press = chosen->button;
        return attack;
    }

    movement_ = {};
    // One roll is split into bands. With a retreat chance of 0.10 and a jump chance of 0.02, a far
    // fighter backs off below 0.10, jumps in below 0.12 and walks in above that.
    const float roll = random_.NextFloat();
    if (distance > longestReach * 0.9f) {
        if (roll < profile.retreatChance) {
            movement_.horizontal = -toward;
        } else if (roll < profile.retreatChance + profile.jumpChance) {
            movement_.horizontal = toward;
            movement_.vertical = 1;
            Command jump = movement_;
            // The upward input goes out for this step alone; the steps up to the next decision
            // repeat just the forward part.
            movement_.vertical = 0;
            return jump;
        } else {
            movement_.horizontal = toward;
        }
    } else if (roll < profile.retreatChance * 2) {
        // Near enough to attack, the retreat band is doubled and any other roll leaves the fighter
        // standing still.
        movement_.horizontal = -toward;
    }
    return movement_;
}

}  // namespace Fight
