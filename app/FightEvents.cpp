/*
 * Turns the fighting package's move, hit and block callbacks into short lines about the running
 * fight. A started move waits as pending for its side until a hit or a block by the same move
 * settles it; Update then looks for pending moves that have ended and tells the unanswered ones as
 * misses. The handlers and the public calls share one State, where index 0 belongs to player 1 and
 * index 1 to player 2. Misses are found only while Update keeps being called, from a view or from
 * the next move.
 */
#include "app/FightEvents.h"

#include <array>

#include "platform/fight/Events.h"
#include "platform/fight/MoveInfo.h"
#include "platform/fight/Package.h"

namespace {

using Fight::CharacterPtr;
using Fight::MovePtr;

// A move started and not yet told as a hit, a block or a miss.
struct Pending {
    MovePtr move;
    // The fighter's move serial at the start, so that a second Jab is not taken for the first one
    // still going.
    int serial = 0;
};

struct State {
    std::vector<std::string> latest;
    std::array<Pending, 2> pending;
};

State& S() {
    static State state;
    return state;
}

void Tell(int player, const std::string& text) {
    auto& latest = S().latest;
    latest.push_back("Player " + std::to_string(player) + ": " + text);
    // With three lines kept, a fourth pushes out the oldest.
    if (latest.size() > FightEvents::kKept)
        latest.erase(latest.begin());
}

std::string NameOf(const MovePtr& move) {
    if (move == nullptr)
        return "A move";
    return move->moveName.empty() ? move->objectName : move->moveName;
}

// The side of a record, or of the move when both sides are the same record (a mirror match):
// the one playing that move. 0 when no fight runs.
int SideOf(const CharacterPtr& character, const MovePtr& move, bool mover) {
    const Fight::Battle* battle = Fight::Package::CurrentBattle();
    if (battle == nullptr)
        return 0;
    const bool one = battle->GetFighter(1).Character() == character;
    const bool two = battle->GetFighter(2).Character() == character;
    if (one != two)
        return one ? 1 : 2;
    // Here `one` equals `two`, so false means that neither side has this record.
    if (!one)
        return 0;
    // With `mover` false the record belongs to the side that was struck at, so the opponent's move
    // is compared: if player 2 plays the move, the answer is 1.
    for (int player = 1; player <= 2; ++player) {
        const Fight::Fighter& f = battle->GetFighter(player);
        const Fight::Fighter& moving = mover ? f : *f.Opponent();
        if (moving.CurrentMove() == move)
            return player;
    }
    return 1;
}

void Resolved(int player, const MovePtr& move) {
    Pending& pending = S().pending[static_cast<std::size_t>(player - 1)];
    // A late hit by an earlier move, such as a projectile's, must not settle the newer move that
    // now waits.
    if (pending.move == move)
        pending.move = nullptr;
}

void OnGameBegin(CharacterPtr, CharacterPtr, Fight::StagePtr) {
    FightEvents::Clear();
}

void OnMove(MovePtr move, CharacterPtr character) {
    // Settles the side's previous move first; the assignment below would overwrite it and its miss
    // would go untold.
    FightEvents::Update();
    const int player = SideOf(character, move, true);
    if (player == 0)
        return;
    const Fight::Fighter& f = Fight::Package::CurrentBattle()->GetFighter(player);
    S().pending[static_cast<std::size_t>(player - 1)] = {move, f.MoveSerial()};
}

void OnHit(Fight::HitBox, MovePtr move, CharacterPtr hitter) {
    const int player = SideOf(hitter, move, true);
    if (player == 0)
        return;
    Resolved(player, move);
    Tell(player, NameOf(move) + " hits");
}

void OnBlock(Fight::HitBox, MovePtr move, CharacterPtr blocker) {
    const int blocking = SideOf(blocker, move, false);
    if (blocking == 0)
        return;
    // The event names the blocker but the line is told for the attacker: 3 - 1 = 2 and 3 - 2 = 1.
    const int player = 3 - blocking;
    Resolved(player, move);
    Tell(player, NameOf(move) + " blocked");
}

}  // namespace

void FightEvents::Listen() {
    // A handler added twice would tell everything twice.
    if (!Fight::Events::OnMove.Contains(&OnMove))
        Fight::Events::OnMove.Add(&OnMove);
    if (!Fight::Events::OnHit.Contains(&OnHit))
        Fight::Events::OnHit.Add(&OnHit);
    if (!Fight::Events::OnBlock.Contains(&OnBlock))
        Fight::Events::OnBlock.Add(&OnBlock);
    if (!Fight::Events::OnGameBegin.Contains(&OnGameBegin))
        Fight::Events::OnGameBegin.Add(&OnGameBegin);
}

void FightEvents::Update() {
    const Fight::Battle* battle = Fight::Package::CurrentBattle();
    if (battle == nullptr)
        return;
    for (int player = 1; player <= 2; ++player) {
        Pending& pending = S().pending[static_cast<std::size_t>(player - 1)];
        if (pending.move == nullptr)
            continue;
        const Fight::Fighter& f = battle->GetFighter(player);
        const bool going = f.MoveSerial() == pending.serial &&
                           f.State() == Fight::FighterState::Attacking &&
                           f.CurrentMove() == pending.move;
        if (going)
            continue;
        // Cut short by a hit, or the round's end: the hit or the alert tells what happened.
        const bool missed = !(f.MoveSerial() == pending.serial && f.MoveConnected()) &&
                            f.State() != Fight::FighterState::HitStun &&
                            f.State() != Fight::FighterState::KnockedOut;
        if (missed)
            Tell(player, NameOf(pending.move) + " misses");
        pending.move = nullptr;
    }
}

const std::vector<std::string>& FightEvents::Latest() {
    return S().latest;
}

void FightEvents::Clear() {
    S().latest.clear();
    // A move left over from the last fight would otherwise be judged against the new fighters.
    S().pending = {};
}
