#pragma once

#include <cstdint>

// What one fight counted, from player 1's side of the fighting package.
struct BattleStats {
    bool playerWon = false;
    std::int32_t successfulBlocks = 0;
    std::int32_t selfMoveExecutionCount = 0;
    std::int32_t selfSuccessfulHits = 0;
    std::int32_t foeMoveExecutionCount = 0;
    std::int32_t foeSuccessfulHits = 0;
    std::int32_t maximumCombo = 0;

    // Hits per move; 0 before any move was counted.
    float SelfHitRatio() const { return Ratio(selfSuccessfulHits, selfMoveExecutionCount); }
    float FoeHitRatio() const { return Ratio(foeSuccessfulHits, foeMoveExecutionCount); }

private:
    static float Ratio(std::int32_t hits, std::int32_t moves) {
        return moves == 0 ? 0.0f : static_cast<float>(hits) / static_cast<float>(moves);
    }
};
