#pragma once

#include "game/fight/BattleStats.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Types.h"

// Counts each fight from the fighting package's events. Lives below the game manager, so it
// follows every fight of the run; the last fight's record stays readable until the next begins.
class BattleStatsManager : public Engine::Component {
public:
    ::BattleStats battleStats;

    const ::BattleStats& BattleStats() const { return battleStats; }

    // Keeps the largest combo the in-fight interface reports.
    void RegisterComboCount(int comboCount);
    // A fresh record, and the block, hit and move counters attached once.
    void StartStatTracking();
    void StopStatTracking();

    void Awake() override;
    void OnDestroy() override;

private:
    void Package_OnGameBegin(Fight::CharacterPtr player1, Fight::CharacterPtr player2,
                             Fight::StagePtr stage);
    void Package_OnGameEnd(Fight::CharacterPtr winner, Fight::CharacterPtr loser);
    void Package_OnBlock(Fight::HitBox hitBox, Fight::MovePtr move, Fight::CharacterPtr character);
    void Package_OnHit(Fight::HitBox hitBox, Fight::MovePtr move, Fight::CharacterPtr character);
    void Package_OnMove(Fight::MovePtr move, Fight::CharacterPtr character);
};
