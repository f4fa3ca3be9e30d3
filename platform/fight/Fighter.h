#pragma once

#include <memory>
#include <optional>

#include "platform/fight/AI.h"
#include "platform/fight/CharacterInfo.h"
#include "platform/fight/Types.h"

namespace Fight {

class Battle;
class InputState;

enum class FighterState {
    Intro,
    Idle,
    Walking,
    Crouching,
    Jumping,
    Attacking,
    BlockStun,
    HitStun,
    KnockedOut,
    Victory
};

// One side of a running battle: its record and its state. The battle moves it; from outside,
// only the current life and gauge points are written (the game decides a time over that way).
class Fighter {
public:
    float currentLifePoints = 0;
    float currentGaugePoints = 0;
    // Hits this fighter has taken in the combo now running on it: the length of the combo its
    // opponent is landing.
    int comboHits = 0;
    float comboDamage = 0;

    int PlayerNumber() const { return playerNumber_; }
    const CharacterPtr& Character() const { return character_; }
    const MoveSetData& MoveSet() const { return character_->moves.front(); }
    float MaxLifePoints() const { return static_cast<float>(character_->lifePoints); }
    float MaxGaugePoints() const { return character_->maxGaugePoints; }
    float LifeRatio() const;
    bool IsCPU() const { return ai_.has_value(); }
    const Fighter* Opponent() const { return opponent_; }
    int RoundsWon() const { return roundsWon_; }

    FighterState State() const { return state_; }
    float X() const { return x_; }
    float Y() const { return y_; }
    int Facing() const { return facing_; }  // +1 right, -1 left
    bool IsBlocking() const;
    bool CanAct() const;

    const MovePtr& CurrentMove() const { return currentMove_; }
    float CurrentMoveFrame() const { return moveFrame_; }
    // Counts the moves started: tells one move from the next, even the same move again.
    int MoveSerial() const { return moveSerial_; }
    bool MoveConnected() const { return moveConnected_; }
    const MovePtr& LastMove() const { return lastMove_; }
    // The clip the fighter plays now: its move's, or the basic move's of its state.
    const AssetRef& CurrentClip() const;

    int MovesPerformed() const { return movesPerformed_; }
    int HitsLanded() const { return hitsLanded_; }
    int HitsBlocked() const { return hitsBlocked_; }

private:
    friend class Battle;

    int playerNumber_ = 0;
    CharacterPtr character_;
    Fighter* opponent_ = nullptr;
    std::optional<AI> ai_;
    InputState* input_ = nullptr;
    int roundsWon_ = 0;

    FighterState state_ = FighterState::Intro;
    float x_ = 0, y_ = 0;
    float verticalSpeed_ = 0, jumpSpeed_ = 0, pushSpeed_ = 0;
    int facing_ = 1;
    bool holdingBack_ = false;
    bool walkingForward_ = false;
    float stunFrames_ = 0;

    MovePtr currentMove_;
    float moveFrame_ = 0, previousFrame_ = 0;
    int moveSerial_ = 0;
    bool moveConnected_ = false;
    MovePtr lastMove_;
    float framesSinceMove_ = 0;

    int movesPerformed_ = 0, hitsLanded_ = 0, hitsBlocked_ = 0;
};

}  // namespace Fight
