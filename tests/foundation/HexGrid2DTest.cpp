/*
 * Checks the hexagonal grid: cell access, layout conversions, neighbours and projection onto the
 * plane. Cells have two addresses, an offset column and row as Point2D and axial coordinates as
 * HexPoint2D. Storage and borders follow the offset form, while the axial one is converted first,
 * by a rule that depends on the grid's layout. Plane points pass the other way, from a position to
 * the cell that contains it. Private members are reached through HexGrid2DTestAccess.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/engine/Point2D.h"
#include "foundation/grids/HexGrid2D.h"
#include "foundation/grids/HexPoint2D.h"
#include "platform/engine/Math.h"
#include "tests/foundation/GridPrinters.h"

namespace Extensions::Engine {

// Reaches the grid's private cell workers.
class HexGrid2DTestAccess {
public:
    // Each function only forwards to the private member of the same name. The class sits in the
    // grid's own namespace because access is granted to a class by its full name; moved into the
    // anonymous namespace, it would be a different class.
    template <typename T>
    static void Swap(HexGrid2D<T>& grid, int sx, int sy, int tx, int ty) {
        grid.Swap(sx, sy, tx, ty);
    }
    template <typename T>
    static bool PointInRange(const HexGrid2D<T>& grid, int x, int y) {
        return grid.PointInRange(x, y);
    }
    template <typename T>
    static bool PointInRange(const HexGrid2D<T>& grid, Point2D p) {
        return grid.PointInRange(p);
    }
    template <typename T>
    static bool PointInRange(const HexGrid2D<T>& grid, HexPoint2D p) {
        return grid.PointInRange(p);
    }
};

}  // namespace Extensions::Engine

namespace {

using Extensions::ArgumentOutOfRangeException;
using Extensions::IndexOutOfRangeException;
using Extensions::InvalidOperationException;
using namespace Extensions::Engine;
using Vec = ::Engine::Vector2;
using H = HexPoint2D;
using P = Point2D;

// Loops over this list are what cover every layout, so a new layout has to be added here as well.
constexpr HexGridType kLayouts[] = {HexGridType::FlatTopOddOffset, HexGridType::FlatTopEvenOffset,
                                    HexGridType::VertexTopOddOffset,
                                    HexGridType::VertexTopEvenOffset};

// A grid whose cell (x, y) holds 10 * x + y.
HexGrid2D<int> Numbered(int width, int height, HexGridType type = HexGridType::FlatTopOddOffset) {
    // The edge length of 1 keeps the plane coordinates in the projection tests simple.
    HexGrid2D<int> grid(width, height, 1.0f, type);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            grid.SetItem(P(x, y), 10 * x + y);
    return grid;
}

TEST(HexPoint2DTest, ValueMembers) {
    const H p(1, 2);
    // The three hexagonal coordinates sum to 0, so Z follows from the other two: -1 - 2 = -3.
    EXPECT_EQ(p.Z(), -3);
    EXPECT_EQ(p.ToString(), "{X: 1, Y: 2, Z: -3}");
    EXPECT_EQ(p.GetHashCode(), 3);
    EXPECT_TRUE(H::Zero.IsZero());
    EXPECT_FALSE(p.IsZero());
    EXPECT_TRUE(p.Equals(std::any(H(1, 2))));
    // An any that holds another point type is unequal, even with the same numbers inside.
    EXPECT_FALSE(p.Equals(std::any(P(1, 2))));
    EXPECT_NE(p, H(2, 1));
}

TEST(HexGrid2DTest, ConstructionAndSizes) {
    struct Case {
        int width, height;
        const char* param;
    };
    // A side of 0 is refused here, while the rectangular grid accepts it. The width is checked
    // first, so 0 x 0 names the width.
    for (const Case& c : {Case{0, 0, "width"}, Case{-1, 3, "width"}, Case{2, 0, "height"}}) {
        try {
            HexGrid2D<int>(c.width, c.height, 1.0f, HexGridType::FlatTopOddOffset);
            ADD_FAILURE() << c.width << "x" << c.height;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }

    HexGrid2D<int> grid(2, 3, 1.0f, HexGridType::FlatTopOddOffset);
    // A hexagon with edge 1 has the area 3 * sqrt(3) / 2, about 2.598; six cells give 15.588.
    EXPECT_NEAR(grid.Area(), 15.588456f, 1e-5f);
    grid.SetEdgeSize(-2.0f);
    EXPECT_EQ(grid.EdgeSize(), 0.0f);
    EXPECT_EQ(grid.Area(), 0.0f);
    // NaN fails every ordered comparison, so a test for "less than 0" alone would let it through.
    // It has to end as 0 like a negative size.
    grid.SetEdgeSize(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(grid.EdgeSize(), 0.0f);
}

TEST(HexGrid2DTest, OffsetAndAxialTables) {
    struct Case {
        HexGridType type;
        P offset;
        H axial;
    };
    // With flat tops, odd offset, the axial y is y - (x - parity) / 2, where parity is 1 for odd
    // x: (3, 4) gives 4 - 1 = 3, and (-1, 0) gives 0 + 1 = 1. The even layout adds the parity
    // instead, so (3, 4) gives 4 - 2 = 2. The vertex-top layouts shift x by the parity of y in the
    // same way.
    const Case cases[] = {
        {HexGridType::FlatTopOddOffset, {3, 4}, {3, 3}},
        {HexGridType::FlatTopOddOffset, {-1, 0}, {-1, 1}},
        {HexGridType::FlatTopEvenOffset, {3, 4}, {3, 2}},
        {HexGridType::FlatTopEvenOffset, {-1, 0}, {-1, 0}},
        {HexGridType::VertexTopOddOffset, {4, 3}, {3, 3}},
        {HexGridType::VertexTopEvenOffset, {4, 3}, {2, 3}},
        {HexGridType::VertexTopEvenOffset, {0, -3}, {1, -3}},
    };
    for (const auto& c : cases) {
        HexGrid2D<int> grid(1, 1, 1.0f, c.type);
        EXPECT_EQ(grid.RectangularToNormalized(c.offset), c.axial) << c.offset.ToString();
        EXPECT_EQ(grid.NormalizedToRectangular(c.axial), c.offset) << c.axial.ToString();
    }
    for (const auto type : kLayouts) {
        HexGrid2D<int> grid(1, 1, 1.0f, type);
        // Negative coordinates matter because C++ division rounds towards zero and -1 % 2 is -1,
        // so a parity rule that works for positive columns can fail to the left of 0.
        for (int x = -5; x <= 5; ++x)
            for (int y = -5; y <= 5; ++y)
                EXPECT_EQ(grid.NormalizedToRectangular(grid.RectangularToNormalized(P(x, y))),
                          P(x, y));
    }
}

TEST(HexGrid2DTest, UnknownLayoutThrows) {
    auto grid = Numbered(3, 3);
    // The setter accepts a value outside the four layouts; the error appears only when a call
    // needs the layout, including the neighbour search.
    grid.SetGridType(static_cast<HexGridType>(4));
    EXPECT_THROW(grid.RectangularToNormalized(P(0, 0)), InvalidOperationException);
    EXPECT_THROW(grid.NormalizedToRectangular(H(0, 0)), InvalidOperationException);
    EXPECT_THROW(grid.ProjectHexPointToRectangular(0, 0), InvalidOperationException);
    EXPECT_THROW(grid.ProjectRectangularToHexPoint(Vec(0, 0)), InvalidOperationException);
    EXPECT_THROW(grid.GetNeighbours(1, 1), InvalidOperationException);
}

TEST(HexGrid2DTest, ReadsWritesAndEnumeration) {
    auto grid = Numbered(4, 5);
    // Axial (3, 3) is offset (3, 4): y gains 1 for column 3 in this layout.
    EXPECT_EQ(grid.GetItem(H(3, 3)), 34);
    EXPECT_EQ(grid[P(2, 1)], 21);
    EXPECT_EQ(grid(1, 4), 14);
    EXPECT_THROW(grid.GetItem(P(4, 0)), IndexOutOfRangeException);

    grid.SetOutsideValue(-1);
    EXPECT_EQ(grid.GetItem(P(-1, 0)), -1);
    // As in the rectangular grid, the outside value answers reads but gives no cell to write to.
    EXPECT_THROW(grid.SetItem(P(-1, 0), 5), IndexOutOfRangeException);
    grid.ClearOutsideValue();
    EXPECT_TRUE(!grid.UsingOutsideValue());

    grid.SetWrapping(true);
    // (-1, -1) wraps to the last column and row, (3, 4).
    EXPECT_EQ(grid.GetItem(P(-1, -1)), 34);
    grid.SetItem(H(4, 0), 99);  // offset (4, 2), wrapped to (0, 2)
    EXPECT_EQ(grid.GetItem(P(0, 2)), 99);

    auto small = Numbered(2, 2);
    // Enumeration goes down each column first, 0 and 1 before 10 and 11, whereas the rectangular
    // grid goes row by row.
    EXPECT_EQ(std::vector<int>(small.begin(), small.end()), (std::vector<int>{0, 1, 10, 11}));
    small.Fill(3);
    EXPECT_EQ(std::vector<int>(small.begin(), small.end()), (std::vector<int>{3, 3, 3, 3}));
}

TEST(HexGrid2DTest, PrivateSwapWrapsOnlyWhenWrapping) {
    using Access = HexGrid2DTestAccess;
    auto grid = Numbered(4, 5);
    Access::Swap(grid, 0, 0, 3, 4);
    EXPECT_EQ(grid(0, 0), 34);
    EXPECT_EQ(grid(3, 4), 0);
    // One call has a bad target and the next a bad source, so both ends must be checked before
    // anything is written.
    EXPECT_THROW(Access::Swap(grid, 0, 0, 4, 0), IndexOutOfRangeException);
    EXPECT_THROW(Access::Swap(grid, -1, 0, 1, 1), IndexOutOfRangeException);
    EXPECT_EQ(grid(0, 0), 34);  // a failed swap changes neither cell
    EXPECT_EQ(grid(1, 1), 11);

    grid.SetWrapping(true);
    // In a 4 x 5 grid -4 and 5 both wrap to 0, while (5, -1) becomes (1, 4). The cells held 34 and
    // 14 before this swap.
    Access::Swap(grid, -4, 5, 5, -1);  // (0, 0) and (1, 4)
    EXPECT_EQ(grid(0, 0), 14);
    EXPECT_EQ(grid(1, 4), 34);
}

TEST(HexGrid2DTest, PrivatePointInRange) {
    using Access = HexGrid2DTestAccess;
    const auto grid = Numbered(4, 5);
    struct Case {
        P p;
        bool inRange;
    };
    const Case cases[] = {
        {{0, 0}, true},   {{3, 4}, true},   {{4, 0}, false},
        {{0, 5}, false},  {{-1, 0}, false}, {{0, -1}, false},
        {P::Null, false},
    };
    for (const auto& c : cases) {
        // The pair of ints and the Point2D overload must agree on every row, including the null
        // point.
        EXPECT_EQ(Access::PointInRange(grid, c.p.x, c.p.y), c.inRange) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(Access::PointInRange(grid, c.p), c.inRange) << c.p.x << ", " << c.p.y;
    }
    // Axial points are taken to offset coordinates first: (3, 3) is the cell (3, 4), (4, 0)
    // the cell (4, 2) beyond the right border, (0, 4) the cell (0, 4).
    EXPECT_TRUE(Access::PointInRange(grid, H(3, 3)));
    EXPECT_TRUE(Access::PointInRange(grid, H(0, 4)));
    EXPECT_FALSE(Access::PointInRange(grid, H(4, 0)));
    // Column 3 adds 1 to y, so this is offset (3, 5), one row below the grid. The same axial y is
    // still inside in column 0.
    EXPECT_FALSE(Access::PointInRange(grid, H(3, 4)));
    EXPECT_FALSE(Access::PointInRange(grid, H(0, -1)));
    // A negative axial y can name a valid cell: column 2 adds 1, which makes it row 0.
    EXPECT_TRUE(Access::PointInRange(grid, H(2, -1)));  // the cell (2, 0)
}

TEST(HexGrid2DTest, NeighboursInTheirFixedOrder) {
    struct Case {
        const char* name;
        bool wrap;
        bool outside;
        P at;
        std::vector<int> items;
    };
    // The order is fixed in axial steps: (1, -1), (1, 0), (-1, 1), (0, 1), (-1, 0), (0, -1). From
    // offset (1, 1) they reach (2, 1), (2, 2), (0, 2), (1, 2), (0, 1) and (1, 0), hence 21, 22, 2,
    // 12, 1, 10. Without wrapping or an outside value, missing neighbours are left out and the
    // rest move up; with an outside value, the six positions stay in place.
    const Case cases[] = {
        {"corner", false, false, {0, 0}, {10, 1}},
        {"corner with outside value", false, true, {0, 0}, {-1, 10, -1, 1, -1, -1}},
        {"odd column, inside", false, false, {1, 1}, {21, 22, 2, 12, 1, 10}},
        {"corner wrapped", true, false, {0, 0}, {12, 10, 20, 1, 22, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = Numbered(3, 3);
        grid.SetWrapping(c.wrap);
        if (c.outside)
            grid.SetOutsideValue(-1);
        EXPECT_EQ(grid.GetNeighbours(c.at.x, c.at.y), c.items);
        // Only the outside value is negative, so this counts the four missing neighbours of the
        // corner and shows that the count includes them.
        EXPECT_EQ(grid.CountNeighbours(c.at.x, c.at.y, [](const int& v) { return v < 0; }),
                  c.outside ? 4 : 0);
    }
}

TEST(HexGrid2DTest, ProjectionToThePlaneAndBack) {
    auto grid = Numbered(3, 3);
    const Vec centre = grid.ProjectHexPointToRectangular(1, 0);
    // Columns of flat-top hexagons are 1.5 edges apart, and an odd column is shifted by half a
    // cell height, sqrt(3) / 2.
    EXPECT_FLOAT_EQ(centre.x, 1.5f);
    EXPECT_FLOAT_EQ(centre.y, 0.8660254f);
    EXPECT_EQ(grid.ProjectRectangularToHexPoint(centre), P(1, 0));

    grid.SetXAxisDirection(AxisDirection::Negative);
    const Vec mirrored = grid.ProjectHexPointToRectangular(P(1, 0));
    EXPECT_FLOAT_EQ(mirrored.x, -1.5f);
    EXPECT_FLOAT_EQ(mirrored.y, 0.8660254f);
    // The flipped axis must be undone before the cell is looked up; otherwise x = -1.5 would name
    // a column to the left of 0.
    EXPECT_EQ(grid.ProjectRectangularToHexPoint(mirrored), P(1, 0));

    // Every layout, with an offset, a flipped axis and another edge size, comes back to its cell.
    for (const auto type : kLayouts) {
        HexGrid2D<int> g(1, 1, 2.5f, type);
        // The offset, the flipped axis and the edge size are combined because the way back has to
        // undo them in the reverse order; a wrong order could pass with only one of them set.
        g.SetProjectionOffset(Vec(10.0f, -4.0f));
        g.SetYAxisDirection(AxisDirection::Negative);
        for (int x = -4; x <= 4; ++x)
            for (int y = -4; y <= 4; ++y)
                EXPECT_EQ(g.ProjectRectangularToHexPoint(g.ProjectHexPointToRectangular(x, y)),
                          P(x, y))
                    << static_cast<int>(type) << " " << x << "," << y;
    }

    // With no edge length no cell can be named.
    grid.SetEdgeSize(0.0f);
    // Finding a cell means dividing by the edge length, so 0 gives the null point instead of a
    // coordinate made from infinity or NaN.
    EXPECT_EQ(grid.ProjectRectangularToHexPoint(Vec(1.0f, 1.0f)), Point2D::Null);
}

TEST(HexGrid2DTest, PointsNearACornerLandInTheHexagonHoldingThem) {
    // Just inside cell (0, 0), next to its corner at (1, 0): rounding the two axial coordinates
    // on their own would name cell (1, 0), on either side of the corner.
    auto grid = Numbered(3, 3);
    // The axial coordinates are about (0.633, -0.305), with -0.328 as the third. Rounded, they
    // become 1, 0 and 0, which no longer sum to 0. The first moved furthest, so it is recomputed
    // from the others, which gives (0, 0).
    EXPECT_EQ(grid.ProjectRectangularToHexPoint(Vec(0.95f, 0.02f)), P(0, 0));
    EXPECT_EQ(grid.ProjectRectangularToHexPoint(Vec(0.95f, -0.02f)), P(0, 0));
    // Here they are about (0.7, -0.362, -0.338). The second moves furthest when rounded and is
    // recomputed as -1, so the point falls in (1, -1).
    EXPECT_EQ(grid.ProjectRectangularToHexPoint(Vec(1.05f, -0.02f)), P(1, -1));

    // Any plane point belongs to the cell whose centre is nearest.
    for (const auto type : kLayouts) {
        HexGrid2D<int> g(1, 1, 1.0f, type);
        // The two step sizes differ and do not match the cell spacing, so the samples fall at
        // varied places within the hexagons.
        for (float px = -3.0f; px <= 3.0f; px += 0.0731f) {
            for (float py = -3.0f; py <= 3.0f; py += 0.0677f) {
                P best = Point2D::Null;
                float bestDistance = 1e9f;
                float secondDistance = 1e9f;
                // Five cells either way reach at least 7.5 units from the origin, well past the
                // sampled square, so the true nearest centre is among the candidates.
                for (int x = -5; x <= 5; ++x) {
                    for (int y = -5; y <= 5; ++y) {
                        const Vec c = g.ProjectHexPointToRectangular(x, y);
                        const float d = std::hypot(c.x - px, c.y - py);
                        if (d < bestDistance) {
                            // The old best has to become the second best before it is overwritten,
                            // or the gap tested below would be wrong.
                            secondDistance = bestDistance;
                            bestDistance = d;
                            best = P(x, y);
                        } else if (d < secondDistance) {
                            secondDistance = d;
                        }
                    }
                }
                // Almost equal distances mean the point lies on a border, where float rounding may
                // pick either cell.
                if (secondDistance - bestDistance < 1e-3f)
                    continue;  // on an edge between two cells
                // ASSERT ends the test at the first mismatch; thousands of points per layout could
                // otherwise flood the output.
                ASSERT_EQ(g.ProjectRectangularToHexPoint(Vec(px, py)), best)
                    << static_cast<int>(type) << " at " << px << "," << py;
            }
        }
    }
}

}  // namespace
