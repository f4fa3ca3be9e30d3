/*
 * Checks the moves that the regular, combo and signature sets hand out against the moves they
 * store. Regular and combo sets return copies tagged "Signature", leave out null entries and
 * change the links, while signature moves are tagged on the stored object. Links between moves are
 * weak pointers, so the tests keep the returned vectors alive while they follow them.
 */
#include <gtest/gtest.h>

#include "game/content/GameCharacterMoveSets.h"
#include "tests/game/content/CatalogueTestSupport.h"

namespace {

using CatalogueTest::Move;

// True for exactly one link that leads to the given move. An expired link locks to null and so
// does not match a live move.
bool Links(const std::vector<Fight::MoveLink>& links, const Fight::MovePtr& move) {
    return links.size() == 1 && links[0].lock() == move;
}

TEST(MoveSetsTest, RegularMovesAreTaggedUnchainedCopies) {
    GameCharacterRegularMoveSet set;
    auto jab = Move("Jab", 2);
    auto kick = Move("Kick", 0);
    // Jab gets a previous move and two filled frame links, so that the test can tell what a copy
    // clears from what it keeps.
    jab->previousMoves.push_back(kick);
    jab->frameLinks[0].linkableMoves.push_back(kick);
    jab->frameLinks[1].linkableMoves.push_back(kick);
    set.moveSequence = {jab, nullptr, kick};

    const auto moves = set.Moves();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NE(moves[0], jab);
    EXPECT_EQ(moves[0]->moveName, "Jab");
    EXPECT_EQ(moves[0]->description, "Signature");
    EXPECT_TRUE(moves[0]->previousMoves.empty());
    EXPECT_TRUE(moves[0]->frameLinks[0].linkableMoves.empty());
    // Only the first frame link is cleared.
    EXPECT_TRUE(Links(moves[0]->frameLinks[1].linkableMoves, kick));
    EXPECT_TRUE(moves[1]->frameLinks.empty());

    // The catalogue's own moves are untouched, and every read is a new set of copies.
    EXPECT_EQ(jab->description, "authored Jab");
    EXPECT_EQ(jab->previousMoves.size(), 1u);
    EXPECT_EQ(jab->frameLinks[0].linkableMoves.size(), 1u);
    EXPECT_NE(set.Moves()[0], moves[0]);
}

TEST(MoveSetsTest, ComboMovesFormAChainInOrder) {
    GameCharacterComboSet set;
    auto a = Move("A");
    auto b = Move("B", 0);  // no frame link: only the tag and its previous move
    auto c = Move("C");
    // C starts with a link to A, which its copy must replace with a single link to the copy of B,
    // not add to.
    c->previousMoves.push_back(a);
    set.moveSequence = {a, nullptr, b, c};

    const auto chain = set.ComboMoves();
    ASSERT_EQ(chain.size(), 3u);
    for (const auto& m : chain)
        EXPECT_EQ(m->description, "Signature");
    EXPECT_TRUE(chain[0]->previousMoves.empty());
    EXPECT_TRUE(Links(chain[0]->frameLinks[0].linkableMoves, chain[1]));
    EXPECT_TRUE(Links(chain[1]->previousMoves, chain[0]));
    EXPECT_TRUE(chain[1]->frameLinks.empty());
    EXPECT_TRUE(Links(chain[2]->previousMoves, chain[1]));
    EXPECT_TRUE(chain[2]->frameLinks[0].linkableMoves.empty());
    EXPECT_TRUE(Links(c->previousMoves, a));  // the stored move keeps its own links

    // A lone move is both first and last in its chain, so it gets no link in either direction.
    GameCharacterComboSet single;
    single.moveSequence = {Move("Only")};
    const auto one = single.ComboMoves();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0]->previousMoves.empty());
    EXPECT_TRUE(one[0]->frameLinks[0].linkableMoves.empty());
}

TEST(MoveSetsTest, SignatureMovesAreTaggedInPlace) {
    GameCharacterSignatureMoves moves;
    moves.special = Move("Special");
    // The getter returns the stored pointer itself, so the tag shows up on the field as well.
    // Moves that were not set come back as null.
    EXPECT_EQ(moves.Special(), moves.special);
    EXPECT_EQ(moves.special->description, "Signature");
    EXPECT_EQ(moves.Intro(), nullptr);
    EXPECT_EQ(moves.Ultimate(), nullptr);
}

}  // namespace
