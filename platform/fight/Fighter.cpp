/*
 * Answers questions about a fighter from the state the battle keeps in it, changing nothing.
 * CurrentClip picks the animation from the move, the state and the direction of travel.
 */
#include "platform/fight/Fighter.h"

namespace Fight {

float Fighter::LifeRatio() const {
    const float max = MaxLifePoints();
    return max > 0 ? currentLifePoints / max : 0;
}

bool Fighter::CanAct() const {
    return state_ == FighterState::Idle || state_ == FighterState::Walking ||
           state_ == FighterState::Crouching;
}

bool Fighter::IsBlocking() const {
    if (y_ > 0)
        return false;
    // Block stun counts without holding back, so a fighter goes on blocking until that state ends.
    return (holdingBack_ && CanAct()) || state_ == FighterState::BlockStun;
}

const AssetRef& Fighter::CurrentClip() const {
    // The state is checked too, so a move still set in another state does not play its clip.
    if (currentMove_ && (state_ == FighterState::Attacking || state_ == FighterState::Intro))
        return currentMove_->animation;
    const BasicMoves& basic = MoveSet().basicMoves;
    switch (state_) {
        case FighterState::Walking:
            return walkingForward_ ? basic.moveForward.clip1 : basic.moveBack.clip1;
        case FighterState::Crouching:
            return basic.crouching.clip1;
        case FighterState::Jumping:
            if (jumpSpeed_ == 0)
                return basic.jumpStraight.clip1;
            // Forward means towards the side faced: a jump speed of -3 with facing -1 compares
            // false with false and gives the forward clip.
            return (jumpSpeed_ > 0) == (facing_ > 0) ? basic.jumpForward.clip1
                                                     : basic.jumpBack.clip1;
        case FighterState::BlockStun:
            return basic.blockingHighPose.clip1;
        case FighterState::HitStun:
            return basic.getHitHigh.clip1;
        case FighterState::KnockedOut:
            return basic.fallDown.clip1;
        case FighterState::Victory:
            return basic.victory.clip1;
        default:
            return basic.idle.clip1;
    }
}

}  // namespace Fight
