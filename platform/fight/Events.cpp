/*
 * Calls Clear on each of the fight's static events, so an event added to the class needs a line
 * here.
 */
#include "platform/fight/Events.h"

namespace Fight {

void Events::ClearAll() {
    OnGameBegin.Clear();
    OnGameEnd.Clear();
    OnRoundBegin.Clear();
    OnRoundEnd.Clear();
    OnLifePointsChange.Clear();
    OnTimer.Clear();
    OnTimeOver.Clear();
    OnNewAlert.Clear();
    OnHit.Clear();
    OnBlock.Clear();
    OnMove.Clear();
    OnGamePaused.Clear();
}

}  // namespace Fight
