/*
 * Checks a seeded random source, a weighted list and a set of static random helpers. Most exact
 * checks run a twin source with the same seed and repeat the draws the tested call should make, so
 * they also fix how many draws a call takes and in which order. RandomUtil keeps one generator for
 * all its calls, which is why the tests seed it before drawing.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/RandomSource.h"
#include "foundation/engine/RandomList.h"
#include "foundation/engine/RandomUtil.h"

namespace {

using Extensions::RandomSource;
using Extensions::Engine::RandomList;
using Extensions::Engine::RandomUtil;

TEST(RandomSourceTest, SameSeedSameSequenceAndDrawsStayInRange) {
    RandomSource a(1234);
    RandomSource b(1234);
    for (int i = 0; i < 1000; ++i) {
        const double x = a.NextDouble();
        EXPECT_EQ(x, b.NextDouble());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        const int n = a.Next(7);
        EXPECT_EQ(n, b.Next(7));
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 7);
        EXPECT_GE(a.Next(), 0);
        // Keeps b in step with the extra draw made from a; without it the sequences would part in
        // the next round.
        b.Next();
    }
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_THROW(a.Next(-1), Extensions::ArgumentOutOfRangeException);
}

// Up to four pairs are compared, so a single chance match does not fail the test.
TEST(RandomSourceTest, UnseededSourcesDiffer) {
    RandomSource a;
    RandomSource b;
    bool differ = false;
    for (int i = 0; i < 4 && !differ; ++i)
        differ = a.NextDouble() != b.NextDouble();
    EXPECT_TRUE(differ);
}

// Entries with zero or negative weight are not stored, which leaves a total of 4. The draw is
// scaled by that total: A covers 0 up to but excluding 0.25, since 0.25 * 4 reaches its weight of
// 1, and B takes the rest.
TEST(RandomListTest, PickSwitchesAtTheWeightBoundary) {
    RandomList<char> list(1);
    list.Add('A', 1.0f);
    list.Add('B', 3.0f);
    list.Add('C', 0.0f);
    list.Add('D', -2.0f);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.TotalWeight(), 4.0f);

    struct Case {
        float x;
        char expected;
    };
    const Case cases[] = {{0.0f, 'A'}, {0.2499f, 'A'}, {0.25f, 'B'}, {0.9999f, 'B'}};
    for (const auto& c : cases)
        EXPECT_EQ(list.ItemAt(c.x), c.expected) << c.x;
}

TEST(RandomListTest, NextItemDrawsFromItsOwnSeededSource) {
    RandomList<char> list(77);
    list.Add('A', 1.0f);
    list.Add('B', 3.0f);
    RandomSource twin(77);
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        // One draw per NextItem, narrowed to float before the comparison. An additional draw
        // inside the list would put the twin out of step.
        const auto x = static_cast<float>(twin.NextDouble());
        const char picked = list.NextItem();
        EXPECT_EQ(picked, x < 0.25f ? 'A' : 'B');
        seen.insert(picked);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST(RandomListTest, RemoveTakesTheFirstOccurrenceAndItsWeight) {
    RandomList<int> list(3);
    list.Add(5, 1.0f);
    list.Add(6, 2.0f);
    list.Add(5, 4.0f);
    EXPECT_TRUE(list.Remove(5));
    EXPECT_EQ(list.Count(), 2);
    // Removing the first 5 takes its weight of 1 along, leaving 2 + 4. The second 5 stays, behind
    // 6.
    EXPECT_EQ(list.TotalWeight(), 6.0f);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{6, 5}));
    EXPECT_TRUE(list.Contains(5));
    EXPECT_FALSE(list.Remove(9));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.TotalWeight(), 0.0f);
}

enum class Prize { None = 0, Gems = 1 };

// With nothing to pick from, NextItem returns the value-initialized element, which for this enum
// is the member equal to 0.
TEST(RandomListTest, EmptyListGivesTheDefaultValue) {
    RandomList<Prize> list;
    EXPECT_EQ(list.NextItem(), Prize::None);
}

TEST(RandomUtilTest, ChanceComparesTheSinglePrecisionDraw) {
    for (float p : {0.0f, 0.3f, 1.0f}) {
        RandomUtil::SetSeed(9);
        RandomSource twin(9);
        for (int i = 0; i < 200; ++i) {
            const auto x = static_cast<float>(twin.NextDouble());
            // The expectation is computed even for p = 1, because a double just below 1 can round
            // to 1.0f and then the strict comparison is false.
            EXPECT_EQ(RandomUtil::Chance(p), x < p);
        }
    }
    RandomUtil::SetSeed(10);
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(RandomUtil::Chance(0.0f));
    // Even a draw rounded up to 1.0f lies below 1.5, so the result is certain.
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(RandomUtil::Chance(1.5f));
}

TEST(RandomUtilTest, NextInRangePicksEveryElement) {
    RandomUtil::SetSeed(5);
    const std::array<int, 3> values{10, 20, 30};
    std::set<int> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(RandomUtil::NextInRange(values));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
    EXPECT_THROW(RandomUtil::NextInRange(std::vector<int>{}),
                 Extensions::ArgumentOutOfRangeException);
}

TEST(RandomUtilTest, NextPrimeChoosesAmongTheCandidates) {
    RandomUtil::SetSeed(6);
    std::set<int> upToTen;
    for (int i = 0; i < 200; ++i) {
        // With one argument the bound itself is a candidate, since 2 is the only prime that can be
        // returned here.
        EXPECT_EQ(RandomUtil::NextPrime(2), 2);
        upToTen.insert(RandomUtil::NextPrime(10));
    }
    EXPECT_EQ(upToTen, (std::set<int>{2, 3, 5, 7}));
    std::set<int> ranged;
    for (int i = 0; i < 200; ++i)
        ranged.insert(RandomUtil::NextPrime(5, 14));
    EXPECT_EQ(ranged, (std::set<int>{5, 7, 11, 13}));
    // With two arguments the upper bound is excluded: 29 is prime, yet 24 to 28 holds no prime and
    // the call throws.
    EXPECT_THROW(RandomUtil::NextPrime(24, 29), Extensions::ArgumentOutOfRangeException);
}

TEST(RandomUtilTest, GaussianUsesBoxMullerOnAFirstDrawFromZeroExcludedToOne) {
    RandomUtil::SetSeed(11);
    RandomSource twin(11);
    for (int i = 0; i < 100; ++i) {
        // NextDouble can return 0 but not 1, so u1 lies above 0 and the logarithm stays finite.
        const double u1 = 1.0 - twin.NextDouble();
        const double u2 = twin.NextDouble();
        const float expected = 2.0f + static_cast<float>(std::sqrt(-2.0 * std::log(u1)) *
                                                         std::sin(u2 * 6.2831854820251465)) *
                                          1.0f;
        const float drawn = RandomUtil::NextGaussianRanged(4.0f, 0.0f);  // mu 2, sigma 1
        // Compared exactly, so the order of the two draws, the double arithmetic and the place of
        // the cast to float all matter.
        EXPECT_EQ(drawn, expected);
        EXPECT_TRUE(std::isfinite(drawn));
    }
}

TEST(RandomUtilTest, TriangularStaysInsideItsBounds) {
    RandomUtil::SetSeed(12);
    for (int i = 0; i < 500; ++i) {
        const float v = RandomUtil::NextTriangular(1.0f, 5.0f, 2.0f);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 5.0f);
    }
}

// Each call consumes one integer draw. An odd one gives true or +1, an even one false or -1.
TEST(RandomUtilTest, BooleanAndSignFollowTheParityOfTheDraw) {
    RandomUtil::SetSeed(13);
    RandomSource twin(13);
    for (int i = 0; i < 50; ++i) {
        const bool odd = (twin.Next() & 1) != 0;
        EXPECT_EQ(RandomUtil::NextBoolean(), odd);
        const bool oddSign = (twin.Next() & 1) != 0;
        EXPECT_EQ(RandomUtil::NextSign(), oddSign ? 1.0f : -1.0f);
    }
}

}  // namespace
