/*
 * Pins down the value semantics of the tuples made by Create: equality, hash, text and unpacking
 * for two to four items. Expected hashes are worked out from one recurrence, h = h * 23 + item
 * hash, starting at 17, so a change to the seed, the factor or the item order shows up as a wrong
 * number. Equality is checked both between tuples of one type and through ITuple pointers, where
 * the item types may differ or the other side may be null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "foundation/tuple/Tuple.h"

namespace {

using namespace Extensions::Tuple;

TEST(TupleTest, PairsOfEqualItemsAreEqualWithTheSameHashAndText) {
    auto a = Create(3, 4);
    auto b = Create(3, 4);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a.Equals(b));
    // 17 * 23 + 3 = 394, then 394 * 23 + 4 = 9066.
    EXPECT_EQ(a.GetHashCode(), 9066);
    EXPECT_EQ(b.GetHashCode(), 9066);
    EXPECT_EQ(a.ToString(), "(3, 4)");
    EXPECT_EQ(a.Size(), 2);
}

TEST(TupleTest, HashStartsAt17AndFoldsEveryItem) {
    struct Case {
        std::int32_t hash;
        std::int32_t expected;
    };
    // An empty optional or a null pointer folds in as 0, so two of them give 17 * 23 * 23 = 8993,
    // while a filled optional counts as the value it holds: 8993 + 23 * 5 + 1.
    const Case cases[] = {
        {Create(std::optional<int>{}, std::optional<int>{}).GetHashCode(), 8993},
        {Create(static_cast<const char*>(nullptr), std::shared_ptr<int>{}).GetHashCode(), 8993},
        {Create(0, 0, 0).GetHashCode(), 17 * 23 * 23 * 23},
        {Create(1, 2, 3, 4).GetHashCode(), ((((17 * 23) + 1) * 23 + 2) * 23 + 3) * 23 + 4},
        {Create(std::optional<int>{5}, 1).GetHashCode(), 8993 + 23 * 5 + 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hash, c.expected);
}

TEST(TupleTest, HashWrapsAroundInsteadOfOverflowing) {
    const auto t = Create(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF);
    // Unsigned arithmetic wraps by definition; the same sum in signed ints would be undefined
    // behaviour in the test itself.
    std::uint32_t expected = 17;
    for (int i = 0; i < 4; ++i)
        expected = expected * 23u + 0x7FFFFFFFu;
    EXPECT_EQ(t.GetHashCode(), static_cast<std::int32_t>(expected));
}

TEST(TupleTest, AbsentTuplesCompareThroughTheNullableForm) {
    const auto a = Create(1, 2);
    using Pair = decltype(a);
    EXPECT_TRUE(Pair::Equals(nullptr, nullptr));
    EXPECT_FALSE(Pair::Equals(&a, nullptr));
    EXPECT_FALSE(Pair::Equals(nullptr, &a));
    EXPECT_FALSE(a.Equals(static_cast<const ITuple*>(nullptr)));
}

TEST(TupleTest, OtherItemTypesAreNeverEqual) {
    const auto ints = Create(1, 2);
    const auto longs = Create(std::int64_t{1}, 2);
    const auto triple = Create(1, 2, 3);
    // Same arity and equal values, but the first item is 64 bits wide. The cast picks the ITuple
    // form, which has to tell the types apart at run time.
    EXPECT_FALSE(ints.Equals(static_cast<const ITuple*>(&longs)));
    EXPECT_FALSE(ints.Equals(static_cast<const ITuple*>(&triple)));
    EXPECT_TRUE(ints.Equals(static_cast<const ITuple*>(&ints)));
}

struct Counted {
    int value;
    int* comparisons;
    bool operator==(const Counted& other) const {
        ++*comparisons;
        return value == other.value;
    }
};

TEST(TupleTest, FirstUnequalItemEndsTheComparison) {
    int firstCompared = 0;
    int secondCompared = 0;
    const auto a = Create(Counted{1, &firstCompared}, Counted{7, &secondCompared});
    // The first items differ, 1 against 2, so the equal second pair must stay uncompared and its
    // counter at 0.
    const auto b = Create(Counted{2, &firstCompared}, Counted{7, &secondCompared});
    EXPECT_FALSE(a == b);
    EXPECT_EQ(firstCompared, 1);
    EXPECT_EQ(secondCompared, 0);
}

TEST(TupleTest, NullItemsEqualEachOtherOnly) {
    const auto none = Create(std::optional<int>{}, 1);
    // An empty item adds 0 to the hash just as a zero does, so the comparison itself has to tell
    // the two apart.
    const auto some = Create(std::optional<int>{0}, 1);
    EXPECT_TRUE(none == Create(std::optional<int>{}, 1));
    EXPECT_FALSE(none == some);
    EXPECT_FALSE(some == none);
}

TEST(TupleTest, TextFormFillsEveryArity) {
    EXPECT_EQ(Create(std::string("id"), 2.5f, true).ToString(), "(id, 2.5, True)");
    EXPECT_EQ(Create(1, 2, 3, 4).ToString(), "(1, 2, 3, 4)");
    EXPECT_EQ(Create(std::optional<int>{}, 7).ToString(), "(, 7)");
}

TEST(TupleTest, UnpackHandsItemsOverInOrder) {
    const auto t = Create(std::string("knight"), 42, 0.5f);
    std::string name;
    int request = 0;
    float health = 0;
    Unpack(t, name, request, health);
    EXPECT_EQ(name, "knight");
    EXPECT_EQ(request, 42);
    EXPECT_EQ(health, 0.5f);

    std::string seen;
    t.Unpack([&](const std::string& n, int r, float h) {
        seen = n + std::to_string(r) + (h > 0 ? "+" : "-");
    });
    EXPECT_EQ(seen, "knight42+");
    EXPECT_EQ(t.Item1(), "knight");
    EXPECT_EQ(t.Item3(), 0.5f);
}

TEST(TupleTest, WorksAsAKeyInHashedSets) {
    std::unordered_set<Tuple<int, int>> set;
    set.insert(Create(3, 4));
    set.insert(Create(3, 4));
    // Order counts: (4, 3) hashes to 9088, not 9066, and is unequal to (3, 4), so two entries
    // remain.
    set.insert(Create(4, 3));
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
