/*
 * Pins down what the array helpers return, what they modify and where they throw. Helpers ending
 * in AndReturn give back a new vector and leave their argument alone, while Append and Fill write
 * into the vector passed to them. Several tests share the constant kArray, whose repeated 2 tells
 * removal of the first, the last and all matches apart.
 */
#include "foundation/system/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/system/ArrayUtil.h"

using namespace Extensions::System;
using Extensions::ArgumentOutOfRangeException;

namespace {

const std::vector<int> kArray{1, 2, 3, 2};

TEST(ArrayExtensionsTest, AppendAndReturnLeavesTheArgumentAlone) {
    const std::vector<int> source{1, 2};
    const std::vector<int> longer = AppendAndReturn(source, 3);
    EXPECT_EQ(longer, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(source.size(), 2u);
    // 2 is already present, so the result equals the source; 5 is not, so it is added at the end.
    EXPECT_EQ(AppendUniqueAndReturn(source, 2), source);
    EXPECT_EQ(AppendUniqueAndReturn(source, 5), (std::vector<int>{1, 2, 5}));
    std::vector<int> grown{1};
    ArrayUtil::Append(grown, 9);
    EXPECT_EQ(grown, (std::vector<int>{1, 9}));
}

TEST(ArrayExtensionsTest, NewArraysWithoutSomeElements) {
    struct Case {
        const char* what;
        std::function<std::vector<int>()> make;
        std::vector<int> expected;
    };
    const auto isTwo = [](int v) { return v == 2; };
    const auto none = [](int v) { return v > 10; };
    // Each call is stored in a std::function and made inside the loop, so a failure is reported
    // under its own trace. The lambdas capture by reference, so isTwo and none must outlive the
    // table.
    const std::vector<Case> cases{
        {"all", [&] { return RemoveAllByPredicateAndReturn(kArray, isTwo); }, {1, 3}},
        {"first", [&] { return RemoveFirstByPredicateAndReturn(kArray, isTwo); }, {1, 3, 2}},
        {"last", [&] { return RemoveLastByPredicateAndReturn(kArray, isTwo); }, {1, 2, 3}},
        {"all, none match", [&] { return RemoveAllByPredicateAndReturn(kArray, none); }, kArray},
        {"first, none match", [&] { return RemoveFirstByPredicateAndReturn(kArray, none); },
         kArray},
        {"insert at 0", [] { return InsertAndReturn(kArray, 0, 9); }, {9, 1, 2, 3, 2}},
        {"insert at end", [] { return InsertAndReturn(kArray, 4, 9); }, {1, 2, 3, 2, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.make(), c.expected);
    }
    EXPECT_EQ(kArray, (std::vector<int>{1, 2, 3, 2}));
    // Index 4, the size, is accepted above and appends; 5 and -1 are the nearest indices outside
    // the range.
    EXPECT_THROW(InsertAndReturn(kArray, 5, 9), ArgumentOutOfRangeException);
    EXPECT_THROW(InsertAndReturn(kArray, -1, 9), ArgumentOutOfRangeException);
}

TEST(ArrayExtensionsTest, SearchAndFill) {
    EXPECT_EQ(Find(kArray, [](int v) { return v > 1; }), 2);
    // No match gives 0, which looks the same as finding a 0; FindIndex marks a miss with -1
    // instead.
    EXPECT_EQ(Find(kArray, [](int v) { return v > 5; }), 0);
    EXPECT_EQ(FindIndex(kArray, [](int v) { return v == 3; }), 2);
    EXPECT_EQ(FindIndex(kArray, [](int v) { return v == 7; }), -1);
    std::vector<std::string> texts(3);
    Fill(texts, std::string("x"));
    EXPECT_EQ(texts, (std::vector<std::string>(3, "x")));
    EXPECT_EQ(ItemListToString(kArray, "-"), "1-2-3-2");
    EXPECT_EQ(ItemListToString(kArray, ",", "<", ">"), "<1,2,3,2>");
    EXPECT_EQ(ItemListToString(std::vector<int>{}, ",", "<", ">"), "");
    // A null pointer element is written as a word, not dereferenced.
    EXPECT_EQ(ItemListToString(std::vector<int*>{nullptr}, ","), "null");
}

TEST(ArrayExtensionsTest, FlattenGoesInRowOrder) {
    const std::vector<std::vector<int>> grid{{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(Flatten(grid), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const std::vector<std::vector<std::vector<int>>> cube{{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}};
    EXPECT_EQ(Flatten(cube), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ArrayExtensionsTest, IndexPositionsOnAGrid) {
    // Three rows of four.
    const std::vector<std::vector<int>> grid(3, std::vector<int>(4));
    struct Case {
        int row, column;
        bool border, corner, range;
    };
    // Rows run from 0 to 2 and columns from 0 to 3. The border test does not ask for an index in
    // range: {3, 0} counts because column 0 is an edge, although row 3 is outside, while {1, 4}
    // and {-1, 1} touch no edge value.
    const std::vector<Case> cases{
        {0, 0, true, true, true},     {2, 3, true, true, true},   {0, 2, true, false, true},
        {1, 3, true, false, true},    {1, 1, false, false, true}, {1, 4, false, false, false},
        {-1, 1, false, false, false}, {3, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(IndexInBorder(grid, {c.row, c.column}), c.border);
        EXPECT_EQ(IndexInCorner(grid, {c.row, c.column}), c.corner);
        EXPECT_EQ(IndexInRange(grid, {c.row, c.column}), c.range);
    }
    // The number of indices must match the dimensions: three on a two-dimensional grid throw
    // instead of giving false.
    EXPECT_THROW(IndexInRange(grid, {0, 0, 0}), ArgumentOutOfRangeException);
    EXPECT_TRUE(IndexInRange(kArray, {3}));
}

TEST(ArrayExtensionsTest, RandomIndexStaysInside) {
    for (int i = 0; i < 20; ++i) {
        const int at = RandomIndex(kArray);
        EXPECT_TRUE(at >= 0 && at < 4);
    }
    // For an empty array 0 is not a usable index, so a caller has to check for emptiness first.
    EXPECT_EQ(RandomIndex(std::vector<int>{}), 0);
}

}  // namespace
