/*
 * Hands out a fighter's moves marked with the catalogue tag. Regular moves and combos are copied
 * first and then have their links rewritten on the copies, while signature moves are tagged in
 * place and returned as the stored object.
 */
#include "game/content/GameCharacterMoveSets.h"

namespace {

std::vector<Fight::MovePtr> TaggedCopies(const MoveInfoReorderableList& moves) {
    std::vector<Fight::MovePtr> copies;
    for (const auto& move : moves) {
        // Dropping empty entries here closes the gap: the list A, empty, B chains A directly to B.
        if (move == nullptr)
            continue;
        Fight::MovePtr copy = move->Copy();
        copy->description = kCatalogueMoveTag;
        copies.push_back(std::move(copy));
    }
    return copies;
}

}  // namespace

std::vector<Fight::MovePtr> GameCharacterRegularMoveSet::Moves() const {
    std::vector<Fight::MovePtr> copies = TaggedCopies(moveSequence);
    for (auto& copy : copies) {
        copy->previousMoves.clear();
        if (!copy->frameLinks.empty())
            copy->frameLinks.front().linkableMoves.clear();
    }
    return copies;
}

// For A, B, C the copy of B gets A as its previous move and C as its next. Frame links do not own
// their targets, so the caller must keep the returned list for the chain to stay whole.
std::vector<Fight::MovePtr> GameCharacterComboSet::ComboMoves() const {
    std::vector<Fight::MovePtr> copies = TaggedCopies(moveSequence);
    for (std::size_t k = 0; k < copies.size(); ++k) {
        Fight::MoveInfo& copy = *copies[k];
        if (!copy.frameLinks.empty()) {
            auto& next = copy.frameLinks.front().linkableMoves;
            next.clear();
            if (k + 1 < copies.size())
                next.push_back(copies[k + 1]);
        }
        copy.previousMoves.clear();
        if (k > 0)
            copy.previousMoves.push_back(copies[k - 1]);
    }
    return copies;
}

Fight::MovePtr GameCharacterSignatureMoves::Tagged(const Fight::MovePtr& move) {
    if (move != nullptr)
        move->description = kCatalogueMoveTag;
    return move;
}
