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
    return (holdingBack_ && CanAct()) || state_ == FighterState::BlockStun;
}

}  // namespace Fight
