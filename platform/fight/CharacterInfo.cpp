/*
 * Deep-copies a fighter's move set and looks up hit boxes by body part. A copy is made in two
 * passes: first every move is duplicated and recorded in a map from original to copy, then the
 * links inside the copies are redirected through that map.
 */
#include "platform/fight/CharacterInfo.h"

#include <unordered_map>

namespace Fight {

namespace {

// Redirects links that lead to moves of the copied list to their copies.
void Relink(std::vector<MoveLink>& links,
            const std::unordered_map<const MoveInfo*, MovePtr>& copies) {
    for (auto& link : links) {
        auto locked = link.lock();
        // An expired link is left as it is, and so is a link to a move outside the set, which
        // keeps leading to the original.
        if (!locked)
            continue;
        auto it = copies.find(locked.get());
        if (it != copies.end())
            link = it->second;
    }
}

}  // namespace

MoveSetData::MoveSetData(const MoveSetData& other) {
    *this = other;
}

MoveSetData& MoveSetData::operator=(const MoveSetData& other) {
    if (this == &other)
        return *this;
    combatStance = other.combatStance;
    basicMoves = other.basicMoves;
    std::unordered_map<const MoveInfo*, MovePtr> copies;
    auto copyOf = [&](const MovePtr& move) -> MovePtr {
        if (!move)
            return nullptr;
        // A move met twice, say in the list and as the intro, yields one shared copy.
        auto it = copies.find(move.get());
        if (it != copies.end())
            return it->second;
        auto copy = move->Copy();
        copies.emplace(move.get(), copy);
        return copy;
    };
    std::vector<MovePtr> moves;
    moves.reserve(other.attackMoves.size());
    // Empty entries are copied as empty, so a move's index is the same in both sets.
    for (const auto& move : other.attackMoves)
        moves.push_back(copyOf(move));
    cinematicIntro = copyOf(other.cinematicIntro);
    // Linking waits until all copies exist, since move 0 may link to move 2.
    for (const auto& [original, copy] : copies) {
        (void)original;
        Relink(copy->previousMoves, copies);
        for (auto& frameLink : copy->frameLinks)
            Relink(frameLink.linkableMoves, copies);
    }
    attackMoves = std::move(moves);
    return *this;
}

HitBox CharacterInfo::FindHitBox(BodyPart part) const {
    for (const auto& box : hitBoxes)
        if (box.bodyPart == part)
            return box;
    if (!hitBoxes.empty())
        return hitBoxes.front();
    // With no boxes at all, the result carries the requested part and the defaults for the rest.
    return HitBox{part};
}

}  // namespace Fight
