/*
 * Runs a match between two fighters in fixed time steps, from the first round to the final
 * victory. Begin opens round one, and FixedStep then advances the current phase: intro, fighting,
 * round over, then either another round or the end of the game. A fighting step reads both
 * commands, moves both fighters, resolves strikes, flies projectiles, separates bodies, and last
 * checks for a knock-out and runs the clock. News goes out through Report, which falls silent once
 * stopped_ is set, so longer sequences test that flag again after calling out. TakeSnapshot,
 * Restore and Checksum copy, replace and fingerprint the running state.
 */
#include "platform/fight/Battle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/fight/InputState.h"
#include "platform/fight/ProjectileMover.h"

namespace Fight {

namespace {

bool Finite(float value) {
    return std::isfinite(value);
}

// Whether the counter's run over [from, to] lies within a link's window; a press at the window's
// last frame still counts when the step crosses it.
bool LinkOpen(const FrameLink& link, float from, float to) {
    // A step that covers no time would have zero length, so the end is pushed at least 0.0001
    // frame past the start. A run from 9.5 to 10.5 goes through unchanged.
    return FramesTouch(from, std::max(to, from + 1e-4f), link.activeFramesBegins,
                       link.activeFramesEnds);
}

// Folds one value into a running hash. The old hash is shifted back in, so order matters: both
// sides of a comparison must fold the same fields in the same sequence.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

// Takes the exact bit pattern, not a rounded number, so even the smallest drift between two runs
// feeds a different value into the hash. 0.0 and -0.0 differ here too.
std::uint64_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

}  // namespace

// The config pointer is moved into the setup last, because the lines before it still read through
// it; it must not be null. One configured difficulty serves both sides. Inputs, listener and seed
// are left as BattleSetup starts them.
BattleSetup BattleSetup::FromConfig(std::shared_ptr<const GlobalInfo> config) {
    BattleSetup setup;
    setup.player1 = config->player1Character;
    setup.player2 = config->player2Character;
    setup.stage = config->selectedStage;
    setup.mode = config->currentGameMode;
    setup.p1CPU = config->p1CPUControl;
    setup.p2CPU = config->p2CPUControl;
    setup.p1Difficulty = setup.p2Difficulty = config->aiOptions.difficulty;
    setup.startingLifeFraction = config->startingLifeFraction;
    setup.config = std::move(config);
    return setup;
}

// Checks the setup and wires the two fighters without reporting anything; Begin does that. An
// unusable setup ends in std::invalid_argument. The initialiser list has already moved config and
// stage out of setup, so the body must read config_ and stage_ instead.
Battle::Battle(BattleSetup setup)
    : config_(std::move(setup.config)),
      stage_(std::move(setup.stage)),
      mode_(setup.mode),
      listener_(setup.listener) {
    for (std::size_t i = 0; i < 2; ++i) {
        // 0, a negative number, NaN and 1.5 fail the range test and become 1, a full bar, while
        // 0.25 is kept.
        const float fraction = setup.startingLifeFraction[i];
        // A fighter never starts knocked out, nor above its life points.
        startingLifeFraction_[i] = fraction > 0.0f && fraction <= 1.0f ? fraction : 1.0f;
    }
    // Must stay ahead of the option copies below, which dereference config_.
    if (!config_)
        throw std::invalid_argument("The fight has no configuration.");
    if (!setup.player1 || !setup.player2)
        throw std::invalid_argument("Both players need a character.");
    if (!stage_)
        throw std::invalid_argument("The fight has no stage.");
    for (const auto& c : {setup.player1, setup.player2})
        if (c->moves.empty())
            throw std::invalid_argument("Character '" + c->characterName + "' has no move set.");
    // These are the battle's own copies, so the corrections that follow leave the shared
    // configuration untouched.
    rounds_ = config_->roundOptions;
    gameplay_ = config_->gameplay;
    texts_ = config_->selectedLanguage;
    // A count of 0 or less becomes a single round, which keeps RoundsToWin at 1 or more.
    rounds_.totalRounds = std::max(1, rounds_.totalRounds);
    // The negated comparison also catches NaN, which a plain "<= 0" would let through.
    // UpdateFighter multiplies by this rate to turn seconds into move frames.
    if (!(gameplay_.frameRate > 0))
        gameplay_.frameRate = 60;
    // StepFight leaves a clock that is not finite alone, which is how training goes on without a
    // time limit.
    if (mode_ == GameMode::TrainingRoom)
        rounds_.roundTime = kInfiniteTime;

    const CharacterPtr characters[2] = {setup.player1, setup.player2};
    const bool cpu[2] = {setup.p1CPU, setup.p2CPU};
    const AIDifficultyLevel levels[2] = {setup.p1Difficulty, setup.p2Difficulty};
    InputState* inputs[2] = {setup.p1Input, setup.p2Input};
    // Seed 5 gives the two computer sides 11 and 12, and seed 6 gives them 13 and 14, so
    // neighbouring seeds do not share a source either.
    for (int i = 0; i < 2; ++i) {
        Fighter& f = fighters_[static_cast<std::size_t>(i)];
        f.playerNumber_ = i + 1;
        f.character_ = characters[i];
        // Points into this battle's own array, so the link holds only while the Battle object
        // stays where it is.
        f.opponent_ = &fighters_[static_cast<std::size_t>(1 - i)];
        f.input_ = inputs[i];
        // Each side draws from its own source, so one side's choices never shift the other's.
        if (cpu[i])
            f.ai_.emplace(levels[i], setup.seed * 2 + static_cast<unsigned>(i) + 1);
    }
}

// Players count from 1 but the array from 0; other numbers throw std::out_of_range instead of
// reading outside the array.
Fighter& Battle::GetFighter(int player) {
    if (player != 1 && player != 2)
        throw std::out_of_range("player must be 1 or 2");
    return fighters_[static_cast<std::size_t>(player - 1)];
}

// Casting const away is harmless here because the other overload only checks the number and
// indexes the array.
const Fighter& Battle::GetFighter(int player) const {
    return const_cast<Battle*>(this)->GetFighter(player);
}

// Null until EndRound has found a match winner. It is therefore already set during the last
// RoundOver pause, before the phase becomes GameOver.
const Fighter* Battle::Loser() const {
    return winner_ ? winner_->opponent_ : nullptr;
}

// More than half of the rounds, by integer division: 3 rounds need 2 wins, 5 need 3, and an even 4
// also needs 3.
int Battle::RoundsToWin() const {
    return rounds_.totalRounds / 2 + 1;
}

// The single gate to the listener. The call runs at once, in the middle of the step, so state the
// listener may look at has to be set before reporting.
template <typename F>
void Battle::Report(F&& call) {
    if (listener_ != nullptr && !stopped_)
        call(*listener_);
}

// An empty text switches that alert off. The character is null for alerts that belong to neither
// side, such as the start of a fight or time over.
void Battle::Alert(const std::string& text, const CharacterPtr& character) {
    if (text.empty())
        return;
    Report([&](BattleListener& l) { l.OnNewAlert(text, character); });
}

// Works once: a second call finds the phase changed and returns. The gauge is emptied here and not
// in BeginRound, so it carries over from round to round.
void Battle::Begin() {
    if (phase_ != BattlePhase::NotStarted || stopped_)
        return;
    for (auto& f : fighters_) {
        f.currentLifePoints = StartingLife(f);
        f.currentGaugePoints = 0;
        f.roundsWon_ = 0;
    }
    round_ = 1;
    Report([&](BattleListener& l) {
        l.OnGameBegin(fighters_[0].character_, fighters_[1].character_, stage_);
    });
    BeginRound();
}

float Battle::StartingLife(const Fighter& f) const {
    return f.MaxLifePoints() *
           startingLifeFraction_[static_cast<std::size_t>(f.PlayerNumber() - 1)];
}

// Puts both fighters back on their marks and clears what the last round left in motion. Life is
// refilled after round one only when resetLifePoints is set; otherwise it carries over. Serial
// numbers and hit counts run on through the match.
void Battle::BeginRound() {
    const float positions[2] = {rounds_.p1XPosition, rounds_.p2XPosition};
    for (std::size_t i = 0; i < 2; ++i) {
        Fighter& f = fighters_[i];
        if (round_ == 1)
            f.currentLifePoints = StartingLife(f);
        else if (rounds_.resetLifePoints)
            f.currentLifePoints = f.MaxLifePoints();
        f.state_ = FighterState::Intro;
        f.x_ = positions[i];
        f.y_ = 0;
        f.verticalSpeed_ = f.jumpSpeed_ = f.pushSpeed_ = 0;
        f.holdingBack_ = false;
        f.stunFrames_ = 0;
        f.comboHits = 0;
        f.comboDamage = 0;
        // The first round opens on the fighter's cinematic intro, when it has one.
        f.currentMove_ = round_ == 1 ? f.MoveSet().cinematicIntro : nullptr;
        f.moveFrame_ = f.previousFrame_ = 0;
        f.moveConnected_ = false;
        f.lastMove_ = nullptr;
        f.framesSinceMove_ = 0;
    }
    // Needs both positions in place first. Player 1 faces right when at or left of player 2, and
    // the other side gets the opposite sign, so the two start out facing each other unless they
    // share a spot.
    fighters_[0].facing_ = fighters_[0].x_ <= fighters_[1].x_ ? 1 : -1;
    fighters_[1].facing_ = -fighters_[0].facing_;
    projectiles_.clear();
    timeLeft_ = rounds_.roundTime;
    firstHit_ = false;
    // Phase and timers are set before the reports, so a listener that looks at the battle sees the
    // new round ready.
    phase_ = BattlePhase::RoundIntro;
    phaseTimer_ = rounds_.introDelay;
    Report([&](BattleListener& l) { l.OnRoundBegin(round_); });
    Report([&](BattleListener& l) { l.OnTimer(timeLeft_); });
}

// Advances the match by dt seconds. The negated test turns away zero, negative and NaN steps, and
// nothing moves before Begin or after the game is over.
void Battle::FixedStep(float dt) {
    if (stopped_ || !(dt > 0))
        return;
    if (phase_ == BattlePhase::NotStarted || phase_ == BattlePhase::GameOver)
        return;
    ++steps_;
    elapsed_ += dt;
    switch (phase_) {
        case BattlePhase::RoundIntro:
            StepQuiet(dt);
            phaseTimer_ -= dt;
            // This step only switches the phase; fighting itself starts with the next call.
            // Dropping currentMove_ keeps a cinematic intro from lingering into the fight.
            if (phaseTimer_ <= 0) {
                phase_ = BattlePhase::Fighting;
                for (auto& f : fighters_) {
                    f.state_ = FighterState::Idle;
                    f.currentMove_ = nullptr;
                }
                Alert(texts_.fight, nullptr);
            }
            break;
        case BattlePhase::Fighting:
            StepFight(dt);
            break;
        case BattlePhase::RoundOver:
            StepQuiet(dt);
            phaseTimer_ -= dt;
            if (phaseTimer_ <= 0 && !stopped_) {
                // EndRound set winner_ if that round settled the match; otherwise another round is
                // due.
                if (winner_ != nullptr) {
                    EndGame();
                } else {
                    ++round_;
                    BeginRound();
                }
            }
            break;
        default:
            break;
    }
}

// Between fights the pads are still read, so presses made then do not fire later.
void Battle::StepQuiet(float dt) {
    // A move under way plays on with an empty command, so it can finish but not chain. The others
    // go straight to MoveBody to land or slide; UpdateFighter calls MoveBody itself, so a fighter
    // must not get both.
    for (auto& f : fighters_) {
        CommandFor(f, false);
        if (f.state_ == FighterState::Attacking) {
            UpdateFighter(f, Command{}, dt);
        } else {
            MoveBody(f, dt);
        }
    }
}

void Battle::StepFight(float dt) {
    // Both commands are gathered before either fighter moves, so a computer side decides on the
    // same positions whichever number it has.
    const Command commands[2] = {CommandFor(fighters_[0], true), CommandFor(fighters_[1], true)};
    UpdateFighter(fighters_[0], commands[0], dt);
    UpdateFighter(fighters_[1], commands[1], dt);

    // Trades within one step go to each side first in turn.
    const std::size_t first = static_cast<std::size_t>(steps_ & 1);
    // On an odd step player 2 resolves first, on an even one player 1. The order matters because a
    // clean hit takes its victim out of Attacking, so the victim's own strike in that step is
    // dropped.
    ResolveAttack(fighters_[first], fighters_[1 - first]);
    ResolveAttack(fighters_[1 - first], fighters_[first]);
    // Runs after the strikes, so a shot fired in this step already flies in it.
    StepProjectiles(dt);
    KeepApart();

    // Comes before the clock, so a knock-out in the last instant ends the round as a knock-out and
    // time over is not declared as well.
    CheckKnockOut();
    if (phase_ != BattlePhase::Fighting || stopped_)
        return;

    if (Finite(timeLeft_)) {
        // Rounding up limits reports to changes of the whole second. From 59.01 to 58.99 the
        // ceiling drops from 60 to 59 and the listener hears 58.99; from 58.99 to 58.97 it stays
        // 59 and nothing is sent.
        const float before = std::ceil(timeLeft_);
        timeLeft_ = std::max(0.0f, timeLeft_ - dt * rounds_.timerSpeed);
        if (timeLeft_ <= 0) {
            Report([&](BattleListener& l) { l.OnTimer(0); });
            TimeOver();
        } else if (std::ceil(timeLeft_) != before) {
            Report([&](BattleListener& l) { l.OnTimer(timeLeft_); });
        }
    }
}

// The computer takes precedence over a pad on the same side. It is not asked to think outside the
// fight, and a side with neither gets an empty command.
Command Battle::CommandFor(Fighter& f, bool fighting) {
    if (f.ai_)
        return fighting ? f.ai_->Think(*this, f) : Command{};
    Command command;
    if (f.input_ == nullptr)
        return command;
    // Has to precede the reads below: a source that plays the pad itself, such as an autopilot,
    // fills it in from the battle here.
    f.input_->Poll(*this, f);
    command.horizontal = f.input_->GetAxis(Axis::Horizontal);
    command.vertical = f.input_->GetAxis(Axis::Vertical);
    // Presses are taken even when not fighting, which is what discards them. One button acts per
    // step: the lowest set bit wins, so a mask of binary 0110 yields button 1.
    const unsigned presses = f.input_->TakePresses();
    if (presses != 0 && fighting)
        command.press = static_cast<Button>(std::countr_zero(presses));
    return command;
}

// The small tolerance lets a gauge that has crept just under the cost through rounding still pay
// for the move.
bool Battle::Affordable(const Fighter& f, const MoveInfo& move) const {
    return move.gaugeCost <= f.currentGaugePoints + 1e-4f;
}

// Picks the move a button starts right now, or null. During a move its open links decide;
// otherwise a follow-up of the last move comes first, then the moves that need no predecessor.
// Moves the gauge cannot pay for are passed over, so a cheaper one on the same button may be
// chosen.
MovePtr Battle::ResolveMove(const Fighter& f, Button button) const {
    if (f.state_ == FighterState::Attacking) {
        if (!f.currentMove_)
            return nullptr;
        // Links are tried in listed order and the first match wins. They hold weak pointers, so a
        // target that no longer exists is skipped.
        for (const auto& link : f.currentMove_->frameLinks) {
            if (!LinkOpen(link, f.previousFrame_, f.moveFrame_))
                continue;
            for (const auto& weak : link.linkableMoves) {
                auto next = weak.lock();
                if (next && next->button == button && Affordable(f, *next))
                    return next;
            }
        }
        return nullptr;
    }
    if (!f.CanAct())
        return nullptr;
    const auto& moves = f.MoveSet().attackMoves;
    // A follow-up of the move just finished comes before moves from neutral.
    if (f.lastMove_ && f.framesSinceMove_ <= static_cast<float>(gameplay_.chainGraceFrames)) {
        for (const auto& move : moves)
            if (move && move->button == button && move->HasPreviousMove(f.lastMove_.get()) &&
                Affordable(f, *move))
                return move;
    }
    // From neutral the move listed last wins: a record lists the package's general moves first
    // and the fighter's own after them, so the fighter's own special is what its button does.
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        const MovePtr& move = *it;
        if (move && move->button == button && move->previousMoves.empty() && Affordable(f, *move))
            return move;
    }
    return nullptr;
}

// Both frame counters go back to 0 and moveConnected_ is cleared, which lets the new move strike
// even if the one it chains from already has. The new serial number tells two runs of the same
// move apart.
void Battle::StartMove(Fighter& f, const MovePtr& move) {
    f.state_ = FighterState::Attacking;
    f.currentMove_ = move;
    f.moveFrame_ = f.previousFrame_ = 0;
    f.moveConnected_ = false;
    f.holdingBack_ = false;
    ++f.moveSerial_;
    ++f.movesPerformed_;
    // Affordable may accept a gauge a hair below the cost, so the result is held at 0.
    if (move->gaugeCost > 0)
        f.currentGaugePoints = std::max(0.0f, f.currentGaugePoints - move->gaugeCost);
    Report([&](BattleListener& l) { l.OnMove(move, f.character_); });
}

// Advances one fighter's state machine by a step, then moves the body. Jumping has no case of its
// own: it ignores commands and ends when MoveBody lands the fighter.
void Battle::UpdateFighter(Fighter& f, const Command& command, float dt) {
    // Stun and moves are counted in frames: at a rate of 60, a step of 1/60 second is one frame
    // and a step of 1/30 second is two.
    const float frames = dt * gameplay_.frameRate;
    // Cleared on each update and set again below only from the standing, walking or crouching
    // states, so holding back has to be kept up.
    f.holdingBack_ = false;
    f.framesSinceMove_ += frames;
    // Facing is frozen during attacks and jumps, so crossing over does not turn a move or jump
    // round halfway. On the same spot the old facing stays.
    if (f.state_ != FighterState::Attacking && f.state_ != FighterState::Jumping &&
        f.opponent_->x_ != f.x_)
        f.facing_ = f.opponent_->x_ > f.x_ ? 1 : -1;

    switch (f.state_) {
        case FighterState::HitStun:
        case FighterState::BlockStun:
            f.stunFrames_ -= frames;
            if (f.stunFrames_ <= 0) {
                if (f.state_ == FighterState::HitStun) {
                    // The combo ends when its victim recovers; Strike counts on while the stun
                    // lasts.
                    f.comboHits = 0;
                    f.comboDamage = 0;
                }
                f.state_ = FighterState::Idle;
            }
            break;
        case FighterState::Attacking: {
            // The two counters bracket this step. ResolveMove and ResolveAttack test that whole
            // span, so a short window is not skipped by a long step.
            f.previousFrame_ = f.moveFrame_;
            f.moveFrame_ += frames;
            // Tried before the end-of-move check, so a press in the step that finishes the move
            // can still use an open link.
            if (command.press) {
                if (auto next = ResolveMove(f, *command.press)) {
                    StartMove(f, next);
                    break;
                }
            }
            if (!f.currentMove_ ||
                f.moveFrame_ >= static_cast<float>(f.currentMove_->TotalFrames())) {
                // Remembered with a fresh frame count so that ResolveMove can offer follow-ups for
                // the next chainGraceFrames frames.
                f.lastMove_ = f.currentMove_;
                f.framesSinceMove_ = 0;
                f.currentMove_ = nullptr;
                f.state_ = f.y_ > 0 ? FighterState::Jumping : FighterState::Idle;
            }
            break;
        }
        case FighterState::Idle:
        case FighterState::Walking:
        case FighterState::Crouching: {
            if (command.press) {
                if (auto move = ResolveMove(f, *command.press)) {
                    StartMove(f, move);
                    break;
                }
            }
            // Turns the stick from left/right into forward/back: facing left (-1) with the stick
            // left (-1) gives +1, forward.
            const float toward = command.horizontal * static_cast<float>(f.facing_);
            // Jumping leaves the case before holdingBack_ is set, so a backward jump does not
            // count as holding back. The stick picks one of three sideways speeds: left, right or
            // none.
            if (command.vertical > 0.5f) {
                f.state_ = FighterState::Jumping;
                f.verticalSpeed_ = f.character_->physics.jumpForce;
                f.jumpSpeed_ =
                    std::abs(command.horizontal) > 0.5f
                        ? std::copysign(f.character_->physics.jumpDistance, command.horizontal)
                        : 0;
                break;
            }
            // Set before the crouch test so that crouching while holding back counts too. It needs
            // more than half the stick, while walking back starts beyond 0.1.
            f.holdingBack_ = toward < -0.5f;
            if (command.vertical < -0.5f) {
                f.state_ = FighterState::Crouching;
            } else if (toward > 0.1f) {
                f.state_ = FighterState::Walking;
                f.walkingForward_ = true;
                f.x_ += static_cast<float>(f.facing_) * f.character_->physics.moveForwardSpeed *
                        std::min(toward, 1.0f) * dt;
            } else if (toward < -0.1f) {
                f.state_ = FighterState::Walking;
                f.walkingForward_ = false;
                f.x_ -= static_cast<float>(f.facing_) * f.character_->physics.moveBackSpeed *
                        std::min(-toward, 1.0f) * dt;
            } else {
                f.state_ = FighterState::Idle;
            }
            break;
        }
        default:
            break;
    }
    MoveBody(f, dt);
}

// Applies jump, fall and push, whatever the state. Positive vertical speed counts as airborne as
// well, because a fighter taking off is still at height 0.
void Battle::MoveBody(Fighter& f, float dt) {
    if (f.y_ > 0 || f.verticalSpeed_ > 0) {
        f.verticalSpeed_ -= gameplay_.gravity * f.character_->physics.weight * dt;
        f.y_ += f.verticalSpeed_ * dt;
        f.x_ += f.jumpSpeed_ * dt;
        if (f.y_ <= 0) {
            f.y_ = 0;
            f.verticalSpeed_ = f.jumpSpeed_ = 0;
            // Only a jump ends on landing. A fighter hit in the air stays in hit stun until its
            // frames run out.
            if (f.state_ == FighterState::Jumping)
                f.state_ = FighterState::Idle;
        }
    }
    if (f.pushSpeed_ != 0) {
        f.x_ += f.pushSpeed_ * dt;
        // Friction takes off a fixed amount of speed per second and stops at zero, so the slide
        // does not reverse. With speed -3 and a loss of 0.5 the result is -2.5.
        const float slow = stage_->groundFriction * gameplay_.frictionScale * dt;
        const float speed = std::max(0.0f, std::abs(f.pushSpeed_) - slow);
        f.pushSpeed_ = std::copysign(speed, f.pushSpeed_);
        if (speed == 0)
            f.pushSpeed_ = 0;
    }
}

// Lets a's current move strike d at most once. It needs an active frame within this step, and
// moveConnected_ blocks later frames of the same move.
void Battle::ResolveAttack(Fighter& a, Fighter& d) {
    if (a.state_ != FighterState::Attacking || !a.currentMove_ || a.moveConnected_)
        return;
    if (d.state_ == FighterState::KnockedOut || stopped_)
        return;
    const MovePtr move = a.currentMove_;
    if (!move->ActiveBetween(a.previousFrame_, a.moveFrame_))
        return;
    if (Fires(*move)) {
        // The move is done with once it has fired: what it fired strikes for it.
        a.moveConnected_ = true;
        Fire(a, move);
        return;
    }
    // Reach is measured between the two positions, without body widths, and works in both
    // directions.
    if (std::abs(a.x_ - d.x_) > move->reach || std::abs(a.y_ - d.y_) > gameplay_.hitHeight)
        return;

    // Set before Strike, whose reports run listener code, so the move already counts as spent by
    // then.
    a.moveConnected_ = true;
    Strike(a, d, move, d.x_ >= a.x_ ? 1.0f : -1.0f);
}

// Decides between a shot and an ordinary strike. A move whose projectile has no template returns
// false, and ResolveAttack then treats it as a close hit.
bool Battle::Fires(const MoveInfo& move) {
    if (move.projectile.Empty())
        return false;
    if (ProjectileTemplateExists(move.projectile))
        return true;
    // The set remembers which moves were logged, so the error appears once per move and not on
    // each active step.
    if (missingProjectiles_.insert(&move).second)
        Engine::Log::ErrorFormat(
            "The move '{}' fires '{}', which has no template: it strikes at arm's length.",
            move.moveName, move.projectile.name);
    return false;
}

void Battle::Fire(Fighter& f, const MovePtr& move) {
    Projectile p;
    // Ids rise through the whole match. Snapshots carry the counter along, so shots fired after a
    // Restore continue the same numbering.
    p.id = nextProjectileId_++;
    p.player = f.playerNumber_;
    p.move = move;
    p.direction = f.facing_;
    // From the hand: the front of the body, at the body's height.
    p.x = f.x_ + static_cast<float>(f.facing_) * f.character_->physics.bodyRadius;
    p.y = f.y_ + f.character_->FindHitBox(BodyPart::Body).y;
    projectiles_.push_back(std::move(p));
}

// Flies each shot, then strikes or drops it. The index moves on only when the shot stays: after an
// erase the next one has slid into the same place.
void Battle::StepProjectiles(float dt) {
    for (std::size_t i = 0; i < projectiles_.size() && !stopped_;) {
        Projectile& p = projectiles_[i];
        Fighter& a = fighters_[static_cast<std::size_t>(p.player - 1)];
        Fighter& d = *a.opponent_;
        const float from = p.x;
        p.x += static_cast<float>(p.direction) * p.move->projectileSpeed * dt;
        // Swept over the whole step, so a fast shot cannot pass through a body.
        const float radius = d.character_->physics.bodyRadius;
        const float body = d.y_ + d.character_->FindHitBox(BodyPart::Body).y;
        // A shot going from 2.0 to 3.5 against a body radius of 0.5 reaches a defender standing
        // anywhere from 1.5 to 4.0. The min and max make this hold for shots flying left as well.
        const bool reaches = d.x_ >= std::min(from, p.x) - radius &&
                             d.x_ <= std::max(from, p.x) + radius &&
                             std::abs(p.y - body) <= gameplay_.hitHeight;
        if (reaches && d.state_ != FighterState::KnockedOut) {
            // The move and direction are copied out because the erase leaves p dangling. Erasing
            // before Strike also means a listener no longer finds the spent shot in flight.
            const MovePtr move = p.move;
            const float away = static_cast<float>(p.direction);
            projectiles_.erase(projectiles_.begin() + static_cast<std::ptrdiff_t>(i));
            Strike(a, d, move, away);
            continue;
        }
        // Tested after the hit, so a shot that crosses the defender and the stage edge in one step
        // still connects.
        if (p.x < stage_->leftBoundary || p.x > stage_->rightBoundary) {
            projectiles_.erase(projectiles_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// Applies a connected move for both close strikes and shots. away is +1 or -1 and gives the
// direction in which the defender is pushed.
void Battle::Strike(Fighter& a, Fighter& d, const MovePtr& move, float away) {
    // The box is a copy relative to the fighter; adding the position gives the listener stage
    // coordinates.
    HitBox box = d.character_->FindHitBox(move->hitTarget);
    box.x += d.x_;
    box.y += d.y_;
    auto gain = [](Fighter& f, float points) {
        f.currentGaugePoints = std::clamp(f.currentGaugePoints + points, 0.0f, f.MaxGaugePoints());
    };

    // Blocking trades hit stun for block stun and full damage for chip damage. Chip can empty the
    // bar, so the knock-out test at the end covers this branch too. OnBlock names the defender,
    // whereas OnHit names the attacker.
    if (move->blockable && d.IsBlocking()) {
        d.state_ = FighterState::BlockStun;
        d.stunFrames_ = static_cast<float>(move->blockStunFrames);
        d.pushSpeed_ = away * move->pushForce;
        ++d.hitsBlocked_;
        gain(a, gameplay_.gaugeGainOnBlock);
        gain(d, gameplay_.gaugeGainOnBlocking);
        Report([&](BattleListener& l) { l.OnBlock(box, move, d.character_); });
        // With damage 50 and a ratio of 0.1, a blocked hit costs 5 points. A ratio of 0 skips the
        // life report as well.
        const float chip = move->damage * gameplay_.chipDamageRatio;
        if (chip > 0) {
            d.currentLifePoints = std::max(0.0f, d.currentLifePoints - chip);
            Report([&](BattleListener& l) {
                l.OnLifePointsChange(d.currentLifePoints, d.character_);
            });
        }
    } else {
        // Reads the old state, so it must run before HitStun is set below. A second hit of 30
        // after one of 50 gives 2 hits and 80 damage; a hit after recovery starts again at 1.
        d.comboHits = d.state_ == FighterState::HitStun ? d.comboHits + 1 : 1;
        d.comboDamage = (d.comboHits == 1 ? 0 : d.comboDamage) + move->damage;
        d.currentLifePoints = std::max(0.0f, d.currentLifePoints - move->damage);
        d.state_ = FighterState::HitStun;
        d.stunFrames_ = static_cast<float>(move->hitStunFrames);
        // Ends the victim's own move. Without its sideways jump speed, an airborne victim drops
        // and moves only with the push.
        d.currentMove_ = nullptr;
        d.pushSpeed_ = away * move->pushForce;
        d.jumpSpeed_ = 0;
        ++a.hitsLanded_;
        gain(a, gameplay_.gaugeGainOnHit);
        gain(d, gameplay_.gaugeGainOnDamage);
        Report([&](BattleListener& l) { l.OnHit(box, move, a.character_); });
        Report([&](BattleListener& l) { l.OnLifePointsChange(d.currentLifePoints, d.character_); });
        if (!firstHit_) {
            firstHit_ = true;
            Alert(texts_.firstHit, a.character_);
        }
        if (d.comboHits >= 2)
            Alert(texts_.combo, a.character_);
    }
    // Down at once, so a hit it was throwing in the same step no longer lands.
    if (d.currentLifePoints <= 0 && mode_ != GameMode::TrainingRoom) {
        // In training the fighter stays in hit stun with an empty bar until CheckKnockOut refills
        // it later in the step.
        d.state_ = FighterState::KnockedOut;
        d.currentMove_ = nullptr;
    }
}

// Separates overlapping bodies first, then holds both inside the stage, then repairs an overlap
// the walls caused.
void Battle::KeepApart() {
    Fighter& a = fighters_[0];
    Fighter& b = fighters_[1];
    const float minimum = a.character_->physics.bodyRadius + b.character_->physics.bodyRadius;
    const float gap = b.x_ - a.x_;
    // Only bodies on the ground push each other; a jump may cross over.
    if (std::abs(gap) < minimum && a.y_ <= 0 && b.y_ <= 0) {
        // On exactly the same spot there is no side to choose from, so player 1 is pushed back
        // against its own facing.
        const float side = gap != 0 ? (gap > 0 ? 1.0f : -1.0f) : static_cast<float>(a.facing_);
        // Each gives way by half: with a minimum of 1.0 and a gap of 0.6, both move 0.2.
        const float overlap = (minimum - std::abs(gap)) / 2;
        a.x_ -= side * overlap;
        b.x_ += side * overlap;
    }
    auto clamp = [&](Fighter& f) {
        const float r = f.character_->physics.bodyRadius;
        const float left = stage_->leftBoundary + r;
        // std::clamp requires its lower bound not to exceed the upper one, which a stage narrower
        // than the body would break.
        const float right = std::max(left, stage_->rightBoundary - r);
        const float x = std::clamp(f.x_, left, right);
        const bool pinned = x != f.x_;
        f.x_ = x;
        return pinned;
    };
    const bool aPinned = clamp(a);
    const bool bPinned = clamp(b);
    // A wall may have pushed them back together: the one off the wall gives way.
    const float after = b.x_ - a.x_;
    // With a minimum of 1.0, player 1 held at 0.5 and player 2 at 1.2, player 2 is set to 1.5.
    if ((aPinned || bPinned) && std::abs(after) < minimum && a.y_ <= 0 && b.y_ <= 0) {
        const float side = after != 0 ? (after > 0 ? 1.0f : -1.0f) : static_cast<float>(a.facing_);
        if (aPinned)
            b.x_ = a.x_ + side * minimum;
        else
            a.x_ = b.x_ - side * minimum;
    }
}

void Battle::CheckKnockOut() {
    Fighter& p1 = fighters_[0];
    Fighter& p2 = fighters_[1];
    if (mode_ == GameMode::TrainingRoom) {
        // No knock-outs in the training room: a beaten fighter stands up whole.
        for (auto& f : fighters_) {
            // The refill happens within the step that emptied the bar, and training returns before
            // a round can be decided.
            if (f.currentLifePoints > 0)
                continue;
            f.currentLifePoints = f.MaxLifePoints();
            if (f.state_ == FighterState::KnockedOut)
                f.state_ = FighterState::Idle;
            Report([&](BattleListener& l) {
                l.OnLifePointsChange(f.currentLifePoints, f.character_);
            });
        }
        return;
    }
    if (p1.currentLifePoints > 0 && p2.currentLifePoints > 0)
        return;
    // Both down at once (only by outside writes): player 2 loses, as with equal life at time over.
    if (p1.currentLifePoints <= 0 && p2.currentLifePoints > 0)
        EndRound(p2, p1, true);
    else
        EndRound(p1, p2, true);
}

// Decides the round on life. A listener may change the life points during OnTimeOver, so they are
// noted before the call and differences are reported afterwards.
void Battle::TimeOver() {
    const float before[2] = {fighters_[0].currentLifePoints, fighters_[1].currentLifePoints};
    Report([&](BattleListener& l) { l.OnTimeOver(); });
    if (stopped_)
        return;
    Alert(texts_.timeOver, nullptr);
    Fighter& p1 = fighters_[0];
    Fighter& p2 = fighters_[1];
    // The interface may have decided already, by setting the loser's life to 0.
    for (std::size_t i = 0; i < 2; ++i) {
        Fighter& f = fighters_[i];
        if (f.currentLifePoints != before[i])
            Report([&](BattleListener& l) {
                l.OnLifePointsChange(f.currentLifePoints, f.character_);
            });
    }
    // An empty bar decides first, then the lower share of life, not raw points: 50 of 100 beats 80
    // of 200. If both are empty, or the shares are equal, player 1 wins.
    if (p1.currentLifePoints <= 0 && p2.currentLifePoints > 0) {
        EndRound(p2, p1, false);
    } else if (p2.currentLifePoints <= 0) {
        EndRound(p1, p2, false);
    } else if (p1.LifeRatio() < p2.LifeRatio()) {
        EndRound(p2, p1, false);
    } else {
        EndRound(p1, p2, false);
    }
}

// Closes the round and starts the pause before the next one. winner has to be one of this battle's
// own fighters, since its address is kept in winner_.
void Battle::EndRound(Fighter& winner, Fighter& loser, bool knockOut) {
    phase_ = BattlePhase::RoundOver;
    projectiles_.clear();
    phaseTimer_ = rounds_.endRoundDelay;
    // Needed when a listener emptied the bar at time over; after Strike the state is already set.
    // A loser on points stays on its feet.
    if (loser.currentLifePoints <= 0)
        loser.state_ = FighterState::KnockedOut;
    ++winner.roundsWon_;
    if (winner.roundsWon_ >= RoundsToWin())
        winner_ = &winner;
    if (knockOut)
        Alert(texts_.ko, nullptr);
    if (winner.currentLifePoints >= winner.MaxLifePoints())
        Alert(texts_.perfect, nullptr);
    Report([&](BattleListener& l) { l.OnRoundEnd(winner.character_, loser.character_); });
}

// Requires winner_ to be set, which FixedStep checks before calling. GameOver is final, as later
// steps return at once.
void Battle::EndGame() {
    phase_ = BattlePhase::GameOver;
    Fighter& winner = *winner_;
    winner.state_ = FighterState::Victory;
    winner.currentMove_ = nullptr;
    Alert(texts_.victory, winner.character_);
    Report(
        [&](BattleListener& l) { l.OnGameEnd(winner.character_, winner.opponent_->character_); });
}

// Gives two runs of the same match a cheap way to notice they have drifted apart. Values such as
// stunFrames_ or pushSpeed_ are not folded in, so a difference there shows only once it changes
// one that is.
std::uint64_t Battle::Checksum() const {
    std::uint64_t hash = static_cast<std::uint64_t>(steps_);
    hash = Mix(hash, static_cast<std::uint64_t>(round_));
    hash = Mix(hash, Bits(timeLeft_));
    for (const auto& f : fighters_) {
        for (float v : {f.currentLifePoints, f.currentGaugePoints, f.x_, f.y_, f.moveFrame_})
            hash = Mix(hash, Bits(v));
        hash = Mix(hash, static_cast<std::uint64_t>(f.state_));
        hash = Mix(hash, static_cast<std::uint64_t>(f.moveSerial_));
        hash = Mix(hash, static_cast<std::uint64_t>(f.roundsWon_));
    }
    for (const auto& p : projectiles_) {
        hash = Mix(hash, static_cast<std::uint64_t>(p.id));
        hash = Mix(hash, Bits(p.x));
        hash = Mix(hash, Bits(p.y));
    }
    return hash;
}

}  // namespace Fight

namespace Fight {

// Turns a move pointer into a number that does not depend on memory addresses. The intro is tested
// first, and a null or unlisted move gives kNoMove.
int Battle::MoveIndex(const Fighter& fighter, const MoveInfo* move) {
    if (move == nullptr)
        return kNoMove;
    const MoveSetData& set = fighter.MoveSet();
    if (set.cinematicIntro.get() == move)
        return kIntroMove;
    for (std::size_t i = 0; i < set.attackMoves.size(); ++i)
        if (set.attackMoves[i].get() == move)
            return static_cast<int>(i);
    return kNoMove;
}

// The way back from MoveIndex. An index outside this fighter's list gives null, so records with
// fewer moves do not cause a read past the end.
MovePtr Battle::MoveAt(const Fighter& fighter, int index) {
    const MoveSetData& set = fighter.MoveSet();
    if (index == kIntroMove)
        return set.cinematicIntro;
    if (index < 0 || static_cast<std::size_t>(index) >= set.attackMoves.size())
        return nullptr;
    return set.attackMoves[static_cast<std::size_t>(index)];
}

// Copies the changing state into plain values. The fighters' inputs and computer controls and the
// settings taken by the constructor are not included, so Restore needs a battle built from a
// matching setup.
BattleSnapshot Battle::TakeSnapshot() const {
    BattleSnapshot s;
    s.phase = phase_;
    s.round = round_;
    s.timeLeft = timeLeft_;
    s.phaseTimer = phaseTimer_;
    s.firstHit = firstHit_;
    s.winner = winner_ != nullptr ? winner_->playerNumber_ : 0;
    s.steps = steps_;
    s.elapsed = elapsed_;
    for (std::size_t i = 0; i < 2; ++i) {
        const Fighter& f = fighters_[i];
        FighterSnapshot& o = s.fighters[i];
        o.currentLifePoints = f.currentLifePoints;
        o.currentGaugePoints = f.currentGaugePoints;
        o.comboHits = f.comboHits;
        o.comboDamage = f.comboDamage;
        o.roundsWon = f.roundsWon_;
        o.state = f.state_;
        o.x = f.x_;
        o.y = f.y_;
        o.verticalSpeed = f.verticalSpeed_;
        o.jumpSpeed = f.jumpSpeed_;
        o.pushSpeed = f.pushSpeed_;
        o.facing = f.facing_;
        o.holdingBack = f.holdingBack_;
        o.walkingForward = f.walkingForward_;
        o.stunFrames = f.stunFrames_;
        o.currentMove = MoveIndex(f, f.currentMove_.get());
        o.moveFrame = f.moveFrame_;
        o.previousFrame = f.previousFrame_;
        o.moveSerial = f.moveSerial_;
        o.moveConnected = f.moveConnected_;
        o.lastMove = MoveIndex(f, f.lastMove_.get());
        o.framesSinceMove = f.framesSinceMove_;
        o.movesPerformed = f.movesPerformed_;
        o.hitsLanded = f.hitsLanded_;
        o.hitsBlocked = f.hitsBlocked_;
    }
    for (const auto& p : projectiles_) {
        // A shot's move is looked up in its owner's move set, so the same index can mean different
        // moves for the two players.
        const Fighter& owner = fighters_[static_cast<std::size_t>(p.player - 1)];
        s.projectiles.push_back({.id = p.id,
                                 .player = p.player,
                                 .move = MoveIndex(owner, p.move.get()),
                                 .x = p.x,
                                 .y = p.y,
                                 .direction = p.direction});
    }
    s.nextProjectileId = nextProjectileId_;
    return s;
}

// Overwrites the running state without telling the listener; anything showing life, time or shots
// has to read them afresh.
void Battle::Restore(const BattleSnapshot& s) {
    phase_ = s.phase;
    round_ = s.round;
    timeLeft_ = s.timeLeft;
    phaseTimer_ = s.phaseTimer;
    firstHit_ = s.firstHit;
    // The winner travels as 1, 2 or 0 for none, and other numbers count as none.
    winner_ = s.winner == 1 || s.winner == 2 ? &fighters_[static_cast<std::size_t>(s.winner - 1)]
                                             : nullptr;
    steps_ = s.steps;
    elapsed_ = s.elapsed;
    for (std::size_t i = 0; i < 2; ++i) {
        Fighter& f = fighters_[i];
        const FighterSnapshot& o = s.fighters[i];
        f.currentLifePoints = o.currentLifePoints;
        f.currentGaugePoints = o.currentGaugePoints;
        f.comboHits = o.comboHits;
        f.comboDamage = o.comboDamage;
        f.roundsWon_ = o.roundsWon;
        f.state_ = o.state;
        f.x_ = o.x;
        f.y_ = o.y;
        f.verticalSpeed_ = o.verticalSpeed;
        f.jumpSpeed_ = o.jumpSpeed;
        f.pushSpeed_ = o.pushSpeed;
        // Facing is multiplied into speeds and positions, so it is brought back to exactly 1 or
        // -1; a 0 becomes 1.
        f.facing_ = o.facing >= 0 ? 1 : -1;
        f.holdingBack_ = o.holdingBack;
        f.walkingForward_ = o.walkingForward;
        f.stunFrames_ = o.stunFrames;
        f.currentMove_ = MoveAt(f, o.currentMove);
        f.moveFrame_ = o.moveFrame;
        f.previousFrame_ = o.previousFrame;
        f.moveSerial_ = o.moveSerial;
        f.moveConnected_ = o.moveConnected;
        f.lastMove_ = MoveAt(f, o.lastMove);
        f.framesSinceMove_ = o.framesSinceMove;
        f.movesPerformed_ = o.movesPerformed;
        f.hitsLanded_ = o.hitsLanded;
        f.hitsBlocked_ = o.hitsBlocked;
    }
    projectiles_.clear();
    for (const auto& o : s.projectiles) {
        // The player number indexes the array on the next lookup, so a shot without a valid owner
        // is dropped.
        if (o.player != 1 && o.player != 2)
            continue;
        // A shot of a move this side's records lack cannot fly here.
        MovePtr move = MoveAt(fighters_[static_cast<std::size_t>(o.player - 1)], o.move);
        // StepProjectiles reads the speed through the move without a null check, so projectiles_
        // must hold no shot without one.
        if (!move)
            continue;
        projectiles_.push_back({.id = o.id,
                                .player = o.player,
                                .move = std::move(move),
                                .x = o.x,
                                .y = o.y,
                                .direction = o.direction >= 0 ? 1 : -1});
    }
    nextProjectileId_ = s.nextProjectileId;
}

}  // namespace Fight
