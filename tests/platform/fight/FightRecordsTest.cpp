/*
 * Checks the data records behind a fight: copying moves, move sets and the configuration, the
 * frame window test and the random generator. The copy tests change or compare a copy and then
 * look at the original, because links between records must lead to the right set after copying. A
 * single move's copy keeps its links to the same neighbours, while copying a move set or a
 * configuration redirects them to the new records.
 */
#include <gtest/gtest.h>

#include "platform/fight/GlobalInfo.h"
#include "platform/fight/MoveInfo.h"
#include "platform/fight/Random.h"

namespace {

using namespace Fight;

MovePtr Named(const std::string& name) {
    auto move = std::make_shared<MoveInfo>();
    move->moveName = move->objectName = name;
    return move;
}

TEST(MoveInfoTest, CopyIsDeep) {
    auto before = Named("before");
    auto next = Named("next");
    auto original = Named("original");
    original->description = "own";
    original->previousMoves = {before};
    // A link open from frame 2 to frame 6 that leads to next. Links are weak pointers, so the
    // local variables are what keep before and next alive for the lock() calls below.
    original->frameLinks.push_back({2, 6, {next}});

    MovePtr copy = original->Copy();
    ASSERT_NE(copy, original);
    // Changes the copy at every depth, from a plain field and the lists to the contents of a link,
    // since a shallow copy could pass some of these checks and fail others.
    copy->description = "Signature";
    copy->previousMoves.clear();
    copy->frameLinks[0].linkableMoves.clear();
    copy->frameLinks[0].activeFramesEnds = 9;
    copy->frameLinks.push_back({});

    EXPECT_EQ(original->description, "own");
    ASSERT_EQ(original->previousMoves.size(), 1u);
    EXPECT_EQ(original->previousMoves[0].lock(), before);
    ASSERT_EQ(original->frameLinks.size(), 1u);
    EXPECT_EQ(original->frameLinks[0].activeFramesEnds, 6);
    ASSERT_EQ(original->frameLinks[0].linkableMoves.size(), 1u);
    EXPECT_EQ(original->frameLinks[0].linkableMoves[0].lock(), next);
    // The linked moves themselves are shared, not cloned.
    MovePtr second = original->Copy();
    EXPECT_EQ(second->frameLinks[0].linkableMoves[0].lock(), next);
    EXPECT_TRUE(second->HasPreviousMove(before.get()));
}

TEST(MoveInfoTest, ChainedMovesDoNotKeepEachOtherAlive) {
    std::weak_ptr<MoveInfo> watch;
    {
        auto a = Named("a");
        auto b = Named("b");
        a->frameLinks.push_back({0, 5, {b}});
        b->previousMoves = {a};
        watch = a;
    }
    // The two moves refer to each other. If either direction held a shared pointer to the other as
    // well as being held by it, the pair would outlive the block and this would fail.
    EXPECT_TRUE(watch.expired());
}

TEST(MoveInfoTest, FramesTouchTheirWindow) {
    struct Case {
        float from, to;
        int begin, end;
        bool touch;
    };
    // Each case is a step from one play position to another, then a window of whole frames. Going
    // from 1.2 to 2.4 reaches frame 2 and touches 2..4, while 3.6 to 4.8 stops short of frame 5
    // and misses 5..7.
    const Case cases[] = {
        {0, 1.2f, 0, 0, true},  // the first step plays frame 0
        {0, 1.2f, 2, 4, false},    {1.2f, 2.4f, 2, 4, true},  {3.6f, 4.8f, 5, 7, false},
        {4.8f, 6.0f, 5, 5, true},  {2.0f, 9.0f, 5, 5, true},   // a long step crosses a whole window
        {6.0f, 7.2f, 2, 5, false}, {1.0f, 1.0f, 1, 1, false},  // no time passed
        {1.0f, 2.0f, 4, 2, false},                             // empty window
    };
    for (const auto& c : cases)
        EXPECT_EQ(FramesTouch(c.from, c.to, c.begin, c.end), c.touch)
            << c.from << ".." << c.to << " in " << c.begin << ".." << c.end;
}

TEST(MoveSetDataTest, CopyLinksItsOwnCopies) {
    MoveSetData set = MakeDefaultMoveSet();
    // An ordinary copy is enough here: copying the set also clones its moves and relinks them
    // among themselves.
    MoveSetData copy = set;
    ASSERT_EQ(copy.attackMoves.size(), set.attackMoves.size());
    for (std::size_t i = 0; i < set.attackMoves.size(); ++i)
        EXPECT_NE(copy.attackMoves[i], set.attackMoves[i]);
    // Jab -> Jab 2 leads to the copied Jab 2, whose previous move is the copied Jab.
    const MovePtr& jab = copy.attackMoves[0];
    const MovePtr& jab2 = copy.attackMoves[1];
    EXPECT_EQ(jab->frameLinks[0].linkableMoves[0].lock(), jab2);
    EXPECT_TRUE(jab2->HasPreviousMove(jab.get()));
    EXPECT_FALSE(jab2->HasPreviousMove(set.attackMoves[0].get()));
}

TEST(GlobalInfoTest, CopyKeepsTheSelectionOnItsOwnRecords) {
    auto config = MakeDefaultConfig();
    config->player1Character = config->characters[1];
    auto copy = config->Copy();
    EXPECT_NE(copy->characters[1], config->characters[1]);
    EXPECT_EQ(copy->player1Character, copy->characters[1]);
    // The default config already had character 1 as player 2, so both players now share one
    // record, and the copy must keep them sharing its own.
    EXPECT_EQ(copy->player2Character, copy->characters[1]);
    EXPECT_EQ(copy->selectedStage, copy->stages[0]);
    copy->characters[1]->characterName = "changed";
    EXPECT_EQ(config->characters[1]->characterName, "Fighter 2");
}

TEST(RandomTest, SeededAndInRange) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.NextFloat();
        EXPECT_EQ(x, b.NextFloat());
        if (x != c.NextFloat())
            differs = true;
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.0f);
        const int r = a.Range(-3, 4);
        // Drawn only to keep b level with a; without it their next floats would come from
        // different places in the sequence.
        b.Range(-3, 4);
        EXPECT_GE(r, -3);
        // The upper bound is exclusive, so Range(-3, 4) yields -3 to 3.
        EXPECT_LT(r, 4);
    }
    EXPECT_TRUE(differs);
    // An empty range returns its bound instead of failing.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
