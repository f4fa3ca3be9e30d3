/*
 * Checks helpers that cut, shift, scale and resize rectangles, and helpers that set anchors,
 * margins, position and size of a layout rectangle. The rectangle helpers return a new value and
 * leave their argument alone, while the layout helpers change the object passed in. Expected
 * values are mostly whole numbers or exact fractions, so most comparisons need no tolerance.
 */
#include <gtest/gtest.h>

#include "foundation/Exceptions.h"
#include "foundation/engine/LayoutRectExtensions.h"
#include "foundation/engine/RectExtensions.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using namespace Extensions::Engine;

TEST(RectExtensionsTest, DivisionIntoStrips) {
    const auto strips = DivideHorizontal({0, 0, 100, 10}, 4);
    ASSERT_EQ(strips.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(strips[i], (Rect{25.0f * i, 0, 25, 10})) << i;
    const auto rows = DivideVertical({5, 10, 4, 30}, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[1].y, 20);
    // A height of 30 in three rows gives 10 each, starting at y 10, 20 and 30, so the last row
    // ends at 40.
    EXPECT_FLOAT_EQ(rows[2].yMax(), 40);
    EXPECT_EQ(DivideHorizontal({0, 0, 1, 1}, 1).front(), (Rect{0, 0, 1, 1}));

    for (int count : {0, -2}) {
        // Caught by hand instead of with EXPECT_THROW because the message and the parameter name
        // are checked too. ADD_FAILURE reports a call that returns normally.
        try {
            DivideVertical({0, 0, 1, 1}, count);
            ADD_FAILURE() << count;
        } catch (const Extensions::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Cannot divide a rect into zero or negative parts.");
            EXPECT_EQ(e.ParamName(), "rectCount");
        }
    }
}

TEST(RectExtensionsTest, RangesAndEdges) {
    const Rect r{0, 0, 100, 10};
    // The two fractions may come in either order.
    EXPECT_EQ(HorizontalRange(r, 0.75f, 0.25f), HorizontalRange(r, 0.25f, 0.75f));
    EXPECT_EQ(HorizontalRange(r, 0.25f, 0.75f), (Rect{25, 0, 50, 10}));
    // The fractions map to y -5 and 15, hence a height of 20 that reaches outside the source.
    EXPECT_EQ(VerticalRange(r, 1.5f, -0.5f), (Rect{0, -5, 100, 20}));  // not clamped
    EXPECT_EQ(OffsetLeft(r, 10), (Rect{10, 0, 90, 10}));
    EXPECT_EQ(OffsetRight(r, -20), (Rect{0, 0, 80, 10}));
    EXPECT_EQ(OffsetTop(r, 4), (Rect{0, 4, 100, 6}));
    EXPECT_EQ(OffsetBottom(r, 5), (Rect{0, 0, 100, 15}));
    EXPECT_EQ(OffsetX(r, 3), (Rect{3, 0, 100, 10}));
    EXPECT_EQ(OffsetY(r, -3), (Rect{0, -3, 100, 10}));
    // The right edge stays at 100 while the left one moves to 150, which makes the width -50.
    // Shrink below behaves alike: 10 - 2 * 6 gives a height of -2.
    EXPECT_EQ(OffsetLeft(r, 150), (Rect{150, 0, -50, 10}));  // edges are not reordered
    EXPECT_EQ(Expand(r, 2), (Rect{-2, -2, 104, 14}));
    EXPECT_EQ(Shrink(r, 6), (Rect{6, 6, 88, -2}));
}

// Passing true keeps the far edge in place instead of x or y. The right edge is at 110, so half
// the width starts at 60; the far vertical edge is at 10, so twice the height starts at -10.
TEST(RectExtensionsTest, ScalingKeepsTheChosenEdge) {
    const Rect r{10, 0, 100, 10};
    EXPECT_EQ(ScaleWidth(r, 0.5f, true), (Rect{60, 0, 50, 10}));
    EXPECT_EQ(ScaleWidth(r, 0.5f), (Rect{10, 0, 50, 10}));
    EXPECT_EQ(ScaleHeight(r, 2, true), (Rect{10, -10, 100, 20}));
    EXPECT_EQ(WithSetWidth(r, 30, true), (Rect{80, 0, 30, 10}));
    EXPECT_EQ(WithSetWidth(r, 30), (Rect{10, 0, 30, 10}));
    EXPECT_EQ(WithSetHeight(r, 4, true), (Rect{10, 6, 100, 4}));
}

// Holds just the fields these tests need, which lets the layout helpers run without an engine
// object.
struct FakeLayoutRect {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{10, 20}, sizeDelta{100, 50};
};

TEST(LayoutRectExtensionsTest, AnchorsKeepTheOtherAxis) {
    FakeLayoutRect rt;
    rt.anchorMin = {0.1f, 0.2f};
    rt.anchorMax = {0.9f, 0.8f};
    SetAnchorX(rt, 0, 0.4f);
    EXPECT_EQ(rt.anchorMin, (Vector2{0, 0.2f}));
    EXPECT_EQ(rt.anchorMax, (Vector2{0.4f, 0.8f}));
    // A single value sets both the minimum and the maximum of that axis, and the other axis keeps
    // its numbers.
    SetAnchorY(rt, 0.3f);
    EXPECT_EQ(rt.anchorMin, (Vector2{0, 0.3f}));
    EXPECT_EQ(rt.anchorMax, (Vector2{0.4f, 0.3f}));
    SetAnchorX(rt, 1);
    EXPECT_EQ(rt.anchorMin.x, 1);
    EXPECT_EQ(rt.anchorMax.x, 1);
}

TEST(LayoutRectExtensionsTest, MarginsMoveOneCornerOnly) {
    FakeLayoutRect rt;
    // A pivot away from the centre and different on each axis, so a margin that ignored the pivot
    // or mixed up the axes would show in the offsets.
    rt.pivot = {0.25f, 1};
    SetAllMargins(rt, 5);
    EXPECT_EQ(OffsetMin(rt), (Vector2{5, 5}));
    // Right and top margins count inwards, so they appear negated in the maximum offset. The size
    // is the maximum minus the minimum offset: -5 - 5 = -10.
    EXPECT_EQ(OffsetMax(rt), (Vector2{-5, -5}));
    EXPECT_EQ(rt.sizeDelta, (Vector2{-10, -10}));

    SetLeftMargin(rt, 2);
    SetTopMargin(rt, 7);
    EXPECT_EQ(OffsetMin(rt), (Vector2{2, 5}));
    EXPECT_EQ(OffsetMax(rt), (Vector2{-5, -7}));
    SetRightMargin(rt, 1);
    SetBottomMargin(rt, 3);
    EXPECT_EQ(OffsetMin(rt), (Vector2{2, 3}));
    EXPECT_EQ(OffsetMax(rt), (Vector2{-1, -7}));

    SetPosX(rt, 40);
    SetPosY(rt, -4);
    EXPECT_EQ(rt.anchoredPosition, (Vector2{40, -4}));
    SetWidth(rt, 12);
    SetHeight(rt, 13);
    EXPECT_EQ(rt.sizeDelta, (Vector2{12, 13}));
}

}  // namespace
