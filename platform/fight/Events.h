#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/fight/Types.h"

namespace Fight {

// The package's static events, raised on the main thread as the fight runs. "character" is the
// record of one of the two players (compare with Package::GetPlayer1()).
class Events {
public:
    static inline Engine::Event<CharacterPtr, CharacterPtr, StagePtr> OnGameBegin;
    static inline Engine::Event<CharacterPtr /*winner*/, CharacterPtr /*loser*/> OnGameEnd;
    static inline Engine::Event<int /*roundNumber*/> OnRoundBegin;
    static inline Engine::Event<CharacterPtr /*winner*/, CharacterPtr /*loser*/> OnRoundEnd;
    static inline Engine::Event<float /*newValue*/, CharacterPtr> OnLifePointsChange;
    static inline Engine::Event<float /*time*/> OnTimer;
    static inline Engine::Event<> OnTimeOver;
    static inline Engine::Event<const std::string& /*msg*/, CharacterPtr> OnNewAlert;
    static inline Engine::Event<HitBox, MovePtr, CharacterPtr /*hitter*/> OnHit;
    static inline Engine::Event<HitBox, MovePtr, CharacterPtr /*blocker*/> OnBlock;
    static inline Engine::Event<MovePtr, CharacterPtr> OnMove;
    static inline Engine::Event<bool /*paused*/> OnGamePaused;

    static void ClearAll();
};

}  // namespace Fight
