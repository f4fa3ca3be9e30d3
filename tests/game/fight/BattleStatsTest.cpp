/*
 * Checks how a fight's moves, hits, blocks, combos and winner are recorded from the fight
 * package's events. The tests start a fight, step it to its end or leave it midway, and compare
 * the record with the counts kept by the package's own fighters. They also check the number of
 * listeners, because the events are static and a second listener would count each hit twice.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/fight/BattleStatsManager.h"
#include "tests/game/fight/PackageFight.h"

namespace {

using Fight::Events;
using Fight::Package;

class BattleStatsTest : public PackageFightFixture {
protected:
    void SetUp() override {
        PackageFightFixture::SetUp();
        stats = GameManager::Instance()->Get<BattleStatsManager>();
        ASSERT_NE(stats, nullptr);
    }
    // The package's own counts of a side agree with the record.
    void ExpectCountsOfTheFight() {
        const Fight::Fighter& p1 = Package::CurrentBattle()->Player1();
        const Fight::Fighter& p2 = Package::CurrentBattle()->Player2();
        const BattleStats& s = stats->BattleStats();
        EXPECT_EQ(s.selfMoveExecutionCount, p1.MovesPerformed());
        EXPECT_EQ(s.selfSuccessfulHits, p1.HitsLanded());
        EXPECT_EQ(s.successfulBlocks, p1.HitsBlocked());
        EXPECT_EQ(s.foeMoveExecutionCount, p2.MovesPerformed());
        EXPECT_EQ(s.foeSuccessfulHits, p2.HitsLanded());
        // Without this, a fight in which nobody moved would pass with zero equal to zero.
        EXPECT_GT(s.selfMoveExecutionCount + s.foeMoveExecutionCount, 0);
    }
    BattleStatsManager* stats = nullptr;
};

TEST(BattleStatsRecordTest, HitRatios) {
    BattleStats s;
    // Four hits in ten moves give 0.4. The foe has three hits but no recorded moves, and its ratio
    // must then be 0 instead of a division by zero.
    s.selfMoveExecutionCount = 10;
    s.selfSuccessfulHits = 4;
    EXPECT_FLOAT_EQ(s.SelfHitRatio(), 0.4f);
    s.foeSuccessfulHits = 3;
    EXPECT_EQ(s.FoeHitRatio(), 0);
}

TEST_F(BattleStatsTest, AFightIsCountedFromThePackagesEvents) {
    ASSERT_TRUE(Package::StartGame());
    ASSERT_TRUE(StepUntilOver());
    ExpectCountsOfTheFight();
    const Fight::Fighter* winner = Package::CurrentBattle()->Winner();
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(stats->BattleStats().playerWon, winner->PlayerNumber() == 1);
    // Counting stops at the end; the record stays readable.
    EXPECT_EQ(Events::OnHit.Count(), 0u);
    EXPECT_EQ(Events::OnMove.Count(), 0u);
    EXPECT_EQ(Events::OnBlock.Count(), 0u);
}

TEST_F(BattleStatsTest, EachFightStartsFromZeroEvenAfterOneLeftWithoutItsEnd) {
    ASSERT_TRUE(Package::StartGame());
    // Waits for more than two counted moves, so that the reset checked below has something to
    // clear.
    ASSERT_TRUE(StepUntil([&] { return stats->BattleStats().selfMoveExecutionCount > 2; }));
    // Abandoned (paused and left, or the connection lost): no game-end event.
    Package::EndGame();
    // The listener is still attached after a fight left this way, so the next start must not add
    // another beside it.
    EXPECT_EQ(Events::OnHit.Count(), 1u);

    ASSERT_TRUE(Package::StartGame());
    EXPECT_EQ(Events::OnHit.Count(), 1u);
    EXPECT_EQ(Events::OnBlock.Count(), 1u);
    EXPECT_EQ(Events::OnMove.Count(), 1u);
    EXPECT_EQ(stats->BattleStats().selfMoveExecutionCount, 0);
    ASSERT_TRUE(StepUntilOver());
    ExpectCountsOfTheFight();

    // A third fight after a proper end.
    ASSERT_TRUE(Package::StartGame());
    EXPECT_EQ(stats->BattleStats().selfSuccessfulHits, 0);
    ASSERT_TRUE(StepUntilOver());
    ExpectCountsOfTheFight();
}

TEST_F(BattleStatsTest, CombosKeepTheirMaximumAndAFoesWinIsALoss) {
    stats->RegisterComboCount(3);
    stats->RegisterComboCount(2);
    EXPECT_EQ(stats->BattleStats().maximumCombo, 3);

    // Player 1 stands still; the computer wins.
    Package::SetCPU(1, false);
    ASSERT_TRUE(Package::StartGame());
    // Starting the fight cleared the 3 registered above.
    EXPECT_EQ(stats->BattleStats().maximumCombo, 0);
    ASSERT_TRUE(StepUntilOver());
    EXPECT_EQ(Package::CurrentBattle()->Winner()->PlayerNumber(), 2);
    EXPECT_FALSE(stats->BattleStats().playerWon);
    EXPECT_EQ(stats->BattleStats().selfMoveExecutionCount, 0);
    EXPECT_EQ(stats->BattleStats().SelfHitRatio(), 0);
    EXPECT_GT(stats->BattleStats().foeSuccessfulHits, 0);
}

TEST_F(BattleStatsTest, ADestroyedManagerCountsNothingMore) {
    ASSERT_TRUE(Package::StartGame());
    Steps(10);
    // This also takes away the game-begin listener, which otherwise stays between fights to start
    // the next count. The stats pointer must not be used from here on.
    Engine::DestroyImmediate(&stats->gameObject());
    EXPECT_EQ(Events::OnGameBegin.Count(), 0u);
    EXPECT_EQ(Events::OnHit.Count(), 0u);
    // The fight itself has to reach its end without the manager's listeners.
    ASSERT_TRUE(StepUntilOver());
}

}  // namespace
