/*
 * Keeps one fight's counters by listening to the fighting package. The begin and end listeners
 * stay attached from Awake to OnDestroy, and they in turn attach and detach the block, hit and
 * move listeners. Hits and moves are split into player 1's and everyone else's, while blocks are
 * counted for player 1 only.
 */
#include "game/fight/BattleStatsManager.h"

#include "platform/fight/Events.h"
#include "platform/fight/Package.h"

using Fight::Events;

namespace {

bool IsPlayer1(const Fight::CharacterPtr& character) {
    // Without the null test, an event that has no character would match a player 1 that is null
    // too.
    return character != nullptr && character == Fight::Package::GetPlayer1();
}

}  // namespace

void BattleStatsManager::RegisterComboCount(int comboCount) {
    // Reports of 3, 7 and 5 leave 7.
    if (comboCount > battleStats.maximumCombo)
        battleStats.maximumCombo = comboCount;
}

void BattleStatsManager::StartStatTracking() {
    battleStats = ::BattleStats{};
    // A fight left without its end (abandoned, connection lost) kept its counters attached.
    StopStatTracking();
    Events::OnBlock.Add(this, &BattleStatsManager::Package_OnBlock);
    Events::OnHit.Add(this, &BattleStatsManager::Package_OnHit);
    Events::OnMove.Add(this, &BattleStatsManager::Package_OnMove);
}

void BattleStatsManager::StopStatTracking() {
    // This also runs with nothing attached, before the first fight for one, so removing an absent
    // listener has to be harmless.
    Events::OnBlock.Remove(this, &BattleStatsManager::Package_OnBlock);
    Events::OnHit.Remove(this, &BattleStatsManager::Package_OnHit);
    Events::OnMove.Remove(this, &BattleStatsManager::Package_OnMove);
}

void BattleStatsManager::Awake() {
    Events::OnGameBegin.Add(this, &BattleStatsManager::Package_OnGameBegin);
    Events::OnGameEnd.Add(this, &BattleStatsManager::Package_OnGameEnd);
}

void BattleStatsManager::OnDestroy() {
    // The events are static and outlive this object; a listener left attached would be called on a
    // destroyed component.
    Events::OnGameBegin.Remove(this, &BattleStatsManager::Package_OnGameBegin);
    Events::OnGameEnd.Remove(this, &BattleStatsManager::Package_OnGameEnd);
    StopStatTracking();
}

void BattleStatsManager::Package_OnGameBegin(Fight::CharacterPtr, Fight::CharacterPtr,
                                             Fight::StagePtr) {
    StartStatTracking();
}

void BattleStatsManager::Package_OnGameEnd(Fight::CharacterPtr winner, Fight::CharacterPtr) {
    // A null winner counts as not won.
    battleStats.playerWon = IsPlayer1(winner);
    StopStatTracking();
}

void BattleStatsManager::Package_OnBlock(Fight::HitBox, Fight::MovePtr,
                                         Fight::CharacterPtr character) {
    if (IsPlayer1(character))
        ++battleStats.successfulBlocks;
}

void BattleStatsManager::Package_OnHit(Fight::HitBox, Fight::MovePtr,
                                       Fight::CharacterPtr character) {
    // The character is taken as the one who landed the hit; a null one counts for the foe.
    if (IsPlayer1(character))
        ++battleStats.selfSuccessfulHits;
    else
        ++battleStats.foeSuccessfulHits;
}

void BattleStatsManager::Package_OnMove(Fight::MovePtr, Fight::CharacterPtr character) {
    if (IsPlayer1(character))
        ++battleStats.selfMoveExecutionCount;
    else
        ++battleStats.foeMoveExecutionCount;
}
