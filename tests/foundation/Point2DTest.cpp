/*
 * Checks a two-dimensional integer point: construction from a packed number, text form, constants,
 * equality and hashing.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <unordered_set>

#include "foundation/engine/Point2D.h"

namespace {

using Extensions::Engine::Point2D;

// The low 16 bits become X and the high 16 bits Y, each read as signed. 0xFFFF0001 has the low
// half 0x0001 and the high half 0xFFFF, giving X 1 and Y -1.
TEST(Point2DTest, PackedNumberSplitsIntoSignedHalves) {
    struct Case {
        std::uint32_t packed;
        Point2D expected;
    };
    const Case cases[] = {
        {0xFFFF0001u, {1, -1}},
        {0x00000000u, {0, 0}},
        {0x7FFF8000u, {-32768, 32767}},
        {0x0002FFFEu, {-2, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Point2D(static_cast<std::int32_t>(c.packed)), c.expected) << std::hex << c.packed;
}

TEST(Point2DTest, ConstantsAndText) {
    EXPECT_EQ(Point2D::Null.ToString(), "[X: -2147483648, Y: -2147483648]");
    EXPECT_EQ(Point2D::Zero, Point2D(0, 0));
    EXPECT_TRUE(Point2D::Zero.IsZero());
    EXPECT_FALSE(Point2D(0, 1).IsZero());
    EXPECT_EQ(Point2D(3, -4).ToString(), "[X: 3, Y: -4]");
}

TEST(Point2DTest, EqualityHashAndAccessors) {
    Point2D p(2, 5);
    p.SetX(6);
    p.SetY(3);
    EXPECT_EQ(p.X(), 6);
    EXPECT_EQ(p.Y(), 3);
    EXPECT_EQ(p.GetHashCode(), 6 ^ 3);
    EXPECT_TRUE(p == Point2D(6, 3));
    EXPECT_TRUE(p != Point2D(3, 6));
    EXPECT_EQ(Point2D(3, 6).GetHashCode(), p.GetHashCode());  // x XOR y is symmetric
    EXPECT_TRUE(p.Equals(std::any(Point2D(6, 3))));
    EXPECT_FALSE(p.Equals(std::any(std::string("[X: 6, Y: 3]"))));
    EXPECT_FALSE(p.Equals(std::any()));

    // {1, 2} and {2, 1} share the hash 3, so only equality keeps them apart; the repeated {1, 2}
    // is dropped.
    const std::unordered_set<Point2D> set{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
