/*
 * Exercises the free functions that work on lists, first on std::vector and then on an editor
 * list, together with the generator that builds ranges. Many tests are tables of small lambdas,
 * each run on its own copy of a known list and compared with the full expected result. The random
 * functions draw from one source shared through IListExtensions, so tests that need repeatable
 * draws call SetSeed first. Other tests separate the calls that throw on an empty list from those
 * that answer with a default value.
 */
#include "foundation/system/collections/IListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/RandomSource.h"
#include "foundation/engine/editor/InspectorLists.h"
#include "foundation/system/collections/ICollectionExtensions.h"
#include "foundation/system/collections/IEnumerableExtensions.h"
#include "foundation/system/collections/ListGenerator.h"

using namespace Extensions::System::Colections;
using Extensions::ArgumentException;
using Extensions::ArgumentOutOfRangeException;
using Extensions::RandomSource;

namespace {

// Each value is its index plus 10, so a result also tells which position it came from. It is
// const, so tests that change a list copy it first.
const std::vector<int> kFive{10, 11, 12, 13, 14};

// The end, 10, is excluded. Every value equals its index, which lets the subset test compare drawn
// indexes with returned items directly.
std::vector<int> ZeroToNine() {
    return ListGenerator::IntegerRange(0, 10, 1);
}

TEST(ListExtensionsTest, GetItemCyclicWrapsBothWays) {
    struct Case {
        int index;
        int expected;
    };
    // The index is taken modulo the count of 5: 7 becomes 2, so 12, and -6 becomes 4, so 14. The
    // remainder operator alone would give -1 for -6, because it keeps the sign of the left
    // operand.
    for (const Case& c :
         std::vector<Case>{{7, 12}, {-1, 14}, {5, 10}, {-6, 14}, {0, 10}, {-10, 10}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetItemCyclic(kFive, c.index), c.expected);
    }
}

// These calls have no item to return or move when the list is empty, and wrapping an index by a
// count of zero has no result. They throw instead of giving a default, unlike the calls in the
// next test.
TEST(ListExtensionsTest, EmptyListOperationsThatNeedAnItemAreOutOfRange) {
    struct Case {
        const char* what;
        std::function<void(std::vector<int>&)> act;
    };
    const std::vector<Case> cases{
        {"GetItemCyclic", [](std::vector<int>& l) { (void)GetItemCyclic(l, 3); }},
        {"GetItemClamped", [](std::vector<int>& l) { (void)GetItemClamped(l, 3); }},
        {"PullRandomItem", [](std::vector<int>& l) { PullRandomItem(l); }},
        {"RotateToLeft", [](std::vector<int>& l) { RotateToLeft(l); }},
        {"RotateToRight", [](std::vector<int>& l) { RotateToRight(l); }},
        {"Swap", [](std::vector<int>& l) { Swap(l, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> empty;
        EXPECT_THROW(c.act(empty), ArgumentOutOfRangeException);
    }
    std::vector<int> three{1, 2, 3};
    // One valid index is not enough. Both must be checked before anything is exchanged, which the
    // comparison with the original list confirms.
    EXPECT_THROW(Swap(three, 0, 3), ArgumentOutOfRangeException);
    EXPECT_THROW(Swap(three, -1, 1), ArgumentOutOfRangeException);
    EXPECT_EQ(three, (std::vector<int>{1, 2, 3}));
}

// Here an empty list is normal input. Item lookups give the value-initialised element, 0 for int
// and nullptr for a pointer, and removals do nothing. A caller can't tell a default 0 from a
// stored 0 by the result alone.
TEST(ListExtensionsTest, EmptyListsGiveTheDefaultValue) {
    std::vector<int> ints;
    std::vector<const char*> names;
    EXPECT_EQ(RandomItem(ints), 0);
    EXPECT_EQ(RandomItem(names), nullptr);
    EXPECT_EQ(RandomItem(ints, [](int) { return true; }), 0);
    EXPECT_EQ(PullFirst(ints), 0);
    EXPECT_EQ(PullLast(ints), 0);
    EXPECT_EQ(MiddleItem(ints), 0);
    EXPECT_EQ(Find(names, [](const char*) { return true; }), nullptr);
    RemoveFirst(ints);
    RemoveLast(ints);
    EXPECT_TRUE(ints.empty());
    EXPECT_TRUE(RandomSubset(ints, 3, [](int) { return true; }).empty());
    // True although the predicate always says false: with no items, no item can fail it.
    EXPECT_TRUE(TrueForAll(ints, [](int) { return false; }));
}

TEST(ListExtensionsTest, FindReturnsTheFirstMatch) {
    struct Entry {
        int key = 0;
        std::string name;
    };
    const std::vector<Entry> entries{{1, "a"}, {2, "b"}, {2, "c"}};
    // Two entries have key 2, so getting "b" and not "c" shows that the search runs from the
    // front. Without a match the result is a default-constructed Entry with an empty name.
    EXPECT_EQ(Find(entries, [](const Entry& e) { return e.key == 2; }).name, "b");
    EXPECT_EQ(Find(entries, [](const Entry& e) { return e.key == 3; }).name, "");
    EXPECT_TRUE(Exists(entries, [](const Entry& e) { return e.name == "c"; }));
    EXPECT_FALSE(Exists(entries, [](const Entry& e) { return e.key > 2; }));
    EXPECT_EQ(CountByPredicate(entries, [](const Entry& e) { return e.key == 2; }), 2);
}

TEST(ListExtensionsTest, RandomSubsetSizes) {
    // Fewer than half: distinct items in the order they were drawn, here replayed from the seed.
    IListExtensions::SetSeed(77);
    const std::vector<int> three = RandomSubset(ZeroToNine(), 3);
    // A second source with the same seed repeats the same draws. An index already taken is thrown
    // away and drawn again, so this loop fixes both the order of the items and the way
    // RandomSubset uses its source. Changing either makes the comparison fail.
    RandomSource replay(77);
    std::vector<int> drawOrder;
    while (drawOrder.size() < 3) {
        const int at = replay.Next(10);
        if (std::find(drawOrder.begin(), drawOrder.end(), at) == drawOrder.end())
            drawOrder.push_back(at);
    }
    EXPECT_EQ(three, drawOrder);

    struct Case {
        int size;
        std::size_t expectedCount;
    };
    // Size 5 is exactly half of ten and already keeps list order. A size of 12 is cut to the ten
    // items available, and a negative size behaves like zero.
    for (const Case& c : std::vector<Case>{{7, 7}, {5, 5}, {10, 10}, {12, 10}, {0, 0}, {-1, 0}}) {
        SCOPED_TRACE(c.size);
        const std::vector<int> subset = RandomSubset(ZeroToNine(), c.size);
        EXPECT_EQ(subset.size(), c.expectedCount);
        // Half or more: list order, so strictly rising here.
        EXPECT_TRUE(std::is_sorted(subset.begin(), subset.end()));
        // A sorted list may still hold equal neighbours, so this second check is what proves the
        // items distinct.
        EXPECT_EQ(std::adjacent_find(subset.begin(), subset.end()), subset.end());
    }
    EXPECT_EQ(RandomSubset(ZeroToNine(), 10), ZeroToNine());

    // Five items pass the filter and 2 is fewer than half of them, so the order follows the draws.
    // The checks therefore ask for two different even values and no particular order.
    const std::vector<int> evens = RandomSubset(ZeroToNine(), 2, [](int v) { return v % 2 == 0; });
    ASSERT_EQ(evens.size(), 2u);
    EXPECT_NE(evens[0], evens[1]);
    for (int v : evens)
        EXPECT_EQ(v % 2, 0);
}

TEST(ListExtensionsTest, ShufflePassesAreCappedAtTheCount) {
    // Seeds the shared source, shuffles {1, 2, 3} and appends the next draw. Two runs compare
    // equal only if their items match and the source stands at a matching point, so a surplus pass
    // shows up even when it happens to restore the order.
    auto afterPasses = [](int seed, const std::function<void(std::vector<int>&)>& shuffle) {
        IListExtensions::SetSeed(seed);
        std::vector<int> list{1, 2, 3};
        shuffle(list);
        list.push_back(IListExtensions::Source().Next(1000000));  // where the source was left
        return list;
    };
    // Five passes on three items must act like three single ones. Several seeds make it less
    // likely that a wrong pass count agrees by chance.
    for (int seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        const auto five = afterPasses(seed, [](std::vector<int>& l) { Shuffle(l, 5); });
        const auto three = afterPasses(seed, [](std::vector<int>& l) {
            for (int i = 0; i < 3; ++i)
                Shuffle(l);
        });
        EXPECT_EQ(five, three);
        // Leaves out the appended draw, so that the remaining items can be checked as a
        // permutation of the original.
        std::vector<int> items(five.begin(), five.end() - 1);
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, (std::vector<int>{1, 2, 3}));
    }
    // A negative pass count must neither move an item nor use up a draw, so it matches a run that
    // never shuffles.
    const auto none = afterPasses(9, [](std::vector<int>& l) { Shuffle(l, -1); });
    const auto untouched = afterPasses(9, [](std::vector<int>&) {});
    EXPECT_EQ(none, untouched);
}

TEST(ListExtensionsTest, RandomDrawsStayInsideTheirChoices) {
    IListExtensions::SetSeed(5);
    // The result of a single draw proves little, so both forms are repeated. The filtered one may
    // give 13 or 14, the plain one anything from 10 to 14.
    for (int i = 0; i < 50; ++i) {
        const int pick = RandomItem(kFive, [](int v) { return v >= 13; });
        EXPECT_TRUE(pick == 13 || pick == 14);
        const int any = RandomItem(kFive);
        EXPECT_TRUE(any >= 10 && any <= 14);
    }
    EXPECT_EQ(RandomItem(kFive, [](int v) { return v > 100; }), 0);
    std::vector<int> list = kFive;
    const int pulled = PullRandomItem(list);
    EXPECT_EQ(list.size(), 4u);
    // The values in kFive are distinct, so a count of zero shows that the returned item is the
    // very one taken out.
    EXPECT_EQ(std::count(list.begin(), list.end(), pulled), 0);
}

TEST(ListExtensionsTest, ReorderingAndRemoval) {
    struct Case {
        const char* what;
        std::function<void(std::vector<int>&)> act;
        std::vector<int> expected;
    };
    const auto odd = [](int v) { return v % 2 != 0; };
    // Move's second index is the place the item has in the finished list: from 0 to 3, the 10 ends
    // at index 3 and the items between slide left. An invalid Move leaves the list alone, while an
    // invalid Swap throws. RemoveLast by predicate drops 13, the last match, and not 14, the last
    // item. The lambdas that use `odd` hold it by reference, so it has to be declared before this
    // table and outlive it.
    const std::vector<Case> cases{
        {"Move forward", [](std::vector<int>& l) { Move(l, 0, 3); }, {11, 12, 13, 10, 14}},
        {"Move back", [](std::vector<int>& l) { Move(l, 4, 1); }, {10, 14, 11, 12, 13}},
        {"Move invalid", [](std::vector<int>& l) { Move(l, 0, 5); }, kFive},
        {"RotateToLeft", [](std::vector<int>& l) { RotateToLeft(l); }, {11, 12, 13, 14, 10}},
        {"RotateToRight", [](std::vector<int>& l) { RotateToRight(l); }, {14, 10, 11, 12, 13}},
        {"Swap", [](std::vector<int>& l) { Swap(l, 1, 3); }, {10, 13, 12, 11, 14}},
        {"RemoveAll", [&](std::vector<int>& l) { RemoveAllByPredicate(l, odd); }, {10, 12, 14}},
        {"RemoveFirst odd",
         [&](std::vector<int>& l) { RemoveFirstByPredicate(l, odd); },
         {10, 12, 13, 14}},
        {"RemoveLast odd",
         [&](std::vector<int>& l) { RemoveLastByPredicate(l, odd); },
         {10, 11, 12, 14}},
        {"RemoveFirst", [](std::vector<int>& l) { RemoveFirst(l); }, {11, 12, 13, 14}},
        {"RemoveLast", [](std::vector<int>& l) { RemoveLast(l); }, {10, 11, 12, 13}},
        {"PullFirst", [](std::vector<int>& l) { EXPECT_EQ(PullFirst(l), 10); }, {11, 12, 13, 14}},
        {"PullLast", [](std::vector<int>& l) { EXPECT_EQ(PullLast(l), 14); }, {10, 11, 12, 13}},
        {"AddUnique present", [](std::vector<int>& l) { AddUnique(l, 12); }, kFive},
        {"AddUnique new", [](std::vector<int>& l) { AddUnique(l, 15); }, {10, 11, 12, 13, 14, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> list = kFive;
        c.act(list);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(ListExtensionsTest, ReadsAndCopies) {
    EXPECT_TRUE(IndexIsValid(kFive, 4));
    EXPECT_FALSE(IndexIsValid(kFive, 5));
    EXPECT_FALSE(IndexIsValid(kFive, -1));
    EXPECT_EQ(GetItemClamped(kFive, 9), 14);
    EXPECT_EQ(GetItemClamped(kFive, -3), 10);
    // The middle is at count / 2 in integer division: index 2 of five items, and index 1 of two,
    // so an even count gives the upper of the two middle items.
    EXPECT_EQ(MiddleItem(kFive), 12);
    EXPECT_EQ(MiddleItem(std::vector<int>{7}), 7);
    EXPECT_EQ(MiddleItem(std::vector<int>{7, 8}), 8);
    EXPECT_EQ(Select(kFive, [](int v) { return v > 12; }), (std::vector<int>{13, 14}));
    EXPECT_EQ(ConvertItems(kFive, [](int v) { return std::to_string(v - 10); }),
              (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_TRUE(ContainsDuplicates(std::vector<int>{1, 2, 1}));
    EXPECT_FALSE(ContainsDuplicates(kFive));
    EXPECT_FALSE(ContainsDuplicates(std::vector<int>{1}));
    EXPECT_FALSE(TrueForAll(kFive, [](int v) { return v < 14; }));
}

// Null is a matter of pointers alone. Zero and an empty string are ordinary values and must be
// added, so the check may not be a general test for "falsy" items.
TEST(ListExtensionsTest, AddIfNotNullSkipsOnlyNull) {
    int a = 1;
    std::vector<int*> pointers;
    AddIfNotNull(pointers, &a);
    AddIfNotNull(pointers, static_cast<int*>(nullptr));
    EXPECT_EQ(pointers, (std::vector<int*>{&a}));
    std::vector<int> ints;
    AddIfNotNull(ints, 0);
    std::vector<std::string> texts;
    AddIfNotNull(texts, std::string());
    EXPECT_EQ(ints.size(), 1u);
    EXPECT_EQ(texts.size(), 1u);
}

TEST(ListExtensionsTest, WorksOnEditorVisibleLists) {
    Extensions::Engine::EditorUtilities::StringList roster;
    roster.values = {"a", "b", "c"};
    EXPECT_EQ(GetItemCyclic(roster, -1), "c");
    EXPECT_EQ(Find(roster, [](const std::string& s) { return s > "a"; }), "b");
    // Rotating gives {"b", "c", "a"}, and moving index 2 to 0 brings "a" back to the front. Both
    // steps must work on the stored vector for the list to end as it began.
    RotateToLeft(roster);
    Move(roster, 2, 0);
    EXPECT_EQ(roster.values, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ToList(roster), roster.values);
    EXPECT_EQ(ItemListToString(roster, ";"), "a;b;c");
    EXPECT_THROW(Swap(roster, 0, 3), ArgumentOutOfRangeException);
}

TEST(ListExtensionsTest, ItemListToString) {
    const char* missing = nullptr;
    EXPECT_EQ(ItemListToString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(ItemListToString(std::vector<int>{}, ", "), "");
    // Prefix and suffix go around the whole text, not around each item, and are left out when
    // there are no items. Null pointers are written as "null" and booleans as "True" and "False".
    EXPECT_EQ(ItemListToString(std::vector<int>{4}, ", ", "[", "]"), "[4]");
    EXPECT_EQ(ItemListToString(std::vector<int>{}, ", ", "[", "]"), "");
    EXPECT_EQ(ItemListToString(std::vector<const char*>{"a", missing}, "|"), "a|null");
    EXPECT_EQ(ItemListToString(std::vector<bool>{true, false}, " "), "True False");
    EXPECT_TRUE(IsEmpty(std::vector<int>{}));
    EXPECT_FALSE(IsEmpty(kFive));
    EXPECT_EQ(ToArray(kFive), kFive);
}

TEST(ListGeneratorTest, Ranges) {
    EXPECT_EQ(ListGenerator::IntegerRange(0, 10, 3), (std::vector<int>{0, 3, 6, 9}));
    EXPECT_TRUE(ListGenerator::IntegerRange(5, 5, 1).empty());
    // The end is excluded, so the last value is INT_MAX - 1. With step 5 the value after INT_MAX -
    // 2 would not fit in an int, and signed overflow is undefined, so the range must stop before
    // adding.
    EXPECT_EQ(ListGenerator::IntegerRange(INT_MAX - 2, INT_MAX, 1),
              (std::vector<int>{INT_MAX - 2, INT_MAX - 1}));
    EXPECT_EQ(ListGenerator::IntegerRange(INT_MAX - 2, INT_MAX, 5),
              (std::vector<int>{INT_MAX - 2}));
    // 0.25 and its multiples are exact in binary floating point, which is why these floats can be
    // compared for plain equality.
    EXPECT_EQ(ListGenerator::FloatRange(0, 1, 0.25f), (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(ListGenerator::Repeat(std::string("x"), 3), (std::vector<std::string>(3, "x")));
    EXPECT_TRUE(ListGenerator::Repeat(1, -2).empty());
}

TEST(ListGeneratorTest, StepsThatCannotFinishAreArgumentErrors) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool outOfRange;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero and negative steps never reach the end, and NaN would slip past a plain `step <= 0`
    // test because every ordered comparison with it is false. In the last case the first additions
    // still work: 16777200 climbs by 1 for sixteen steps to 2^24 and sticks there, so testing just
    // the first step would not be enough.
    const std::vector<Case> cases{
        {"int step 0", [] { ListGenerator::IntegerRange(0, 3, 0); }, true},
        {"int step -1", [] { ListGenerator::IntegerRange(0, 3, -1); }, true},
        {"float step 0", [] { ListGenerator::FloatRange(0, 1, 0); }, true},
        {"float step NaN", [nan] { ListGenerator::FloatRange(0, 1, nan); }, true},
        // 2^24 + 1 rounds back to 2^24 in single precision.
        {"float step lost", [] { ListGenerator::FloatRange(16777216.0f, 16777220.0f, 1.0f); },
         false},
        {"float step lost late", [] { ListGenerator::FloatRange(16777200.0f, 16777300.0f, 1.0f); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler that runs shows the kind of error: out of range for a step that is wrong in
        // itself, a plain argument error for one that rounding swallows. Both must name `step`.
        try {
            c.act();
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_TRUE(c.outOfRange);
            EXPECT_EQ(e.ParamName(), "step");
        } catch (const ArgumentException& e) {
            EXPECT_FALSE(c.outOfRange);
            EXPECT_EQ(e.ParamName(), "step");
        }
    }
}

}  // namespace
