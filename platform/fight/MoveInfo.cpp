#include "platform/fight/MoveInfo.h"

#include <cmath>

namespace Fight {

namespace {

bool ListHolds(const std::vector<MoveLink>& list, const MoveInfo* move) {
    if (move == nullptr)
        return false;
    for (const auto& link : list) {
        if (auto locked = link.lock(); locked.get() == move)
            return true;
    }
    return false;
}

}  // namespace

bool FramesTouch(float from, float to, int begin, int end) {
    if (end < begin || to <= from)
        return false;
    // Frame f lasts from f to f + 1 on the counter; a large step may cross a whole window.
    const float first = std::floor(from);
    const float last = std::ceil(to) - 1;
    return last >= static_cast<float>(begin) && first <= static_cast<float>(end);
}

bool FrameLink::Contains(const MoveInfo* move) const {
    return ListHolds(linkableMoves, move);
}

bool MoveInfo::ActiveBetween(float from, float to) const {
    if (activeFrames <= 0)
        return false;
    return FramesTouch(from, to, startUpFrames, startUpFrames + activeFrames - 1);
}

bool MoveInfo::HasPreviousMove(const MoveInfo* move) const {
    return ListHolds(previousMoves, move);
}

}  // namespace Fight
