/*
 * Checks the rectangular grid and its directions: turns, reads and writes at and beyond the
 * borders, neighbour lists, swaps, searches and alignments. Most tests fill a grid with Numbered,
 * so that a wrong value reveals which cell was read. Two settings drive many of the cases:
 * wrapping, which folds coordinates back into the grid, and an outside value, which answers reads
 * beyond it. Without either, such a read throws. x grows to the east and y to the south.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/engine/Point2D.h"
#include "foundation/grids/Grid2D.h"
#include "foundation/grids/Grid2DAlignment.h"
#include "foundation/grids/Grid2DDirection.h"
#include "tests/foundation/GridPrinters.h"

namespace {

using Extensions::ArgumentException;
using Extensions::ArgumentOutOfRangeException;
using Extensions::IndexOutOfRangeException;
using Extensions::NotImplementedException;
using namespace Extensions::Engine;
using D = Grid2DDirection;
using P = Point2D;

// A grid whose cell (x, y) holds 10 * x + y, so every read names the cell it came from.
Grid2D<int> Numbered(int width, int height) {
    // Cell values stay distinct only while the height is at most 10; with an eleventh row, (0, 10)
    // and (1, 0) would both hold 10.
    Grid2D<int> grid(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            grid.SetItem(x, y, 10 * x + y);
    return grid;
}

// Negative, so it cannot be mistaken for a value from Numbered.
constexpr int kOutside = -1;

TEST(Grid2DDirectionTest, TurnTables) {
    struct Case {
        D d, opposite, ccw45, cw45, ccw90, cw90;
    };
    // Written out for all eight directions instead of computed, so the table does not repeat the
    // arithmetic it checks.
    const Case cases[] = {
        {D::NorthWest, D::SouthEast, D::West, D::North, D::SouthWest, D::NorthEast},
        {D::North, D::South, D::NorthWest, D::NorthEast, D::West, D::East},
        {D::NorthEast, D::SouthWest, D::North, D::East, D::NorthWest, D::SouthEast},
        {D::West, D::East, D::SouthWest, D::NorthWest, D::South, D::North},
        {D::East, D::West, D::NorthEast, D::SouthEast, D::North, D::South},
        {D::SouthWest, D::NorthEast, D::South, D::West, D::SouthEast, D::NorthWest},
        {D::South, D::North, D::SouthEast, D::SouthWest, D::East, D::West},
        {D::SouthEast, D::NorthWest, D::East, D::South, D::NorthEast, D::SouthWest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.d));
        EXPECT_EQ(Opposite(c.d), c.opposite);
        EXPECT_EQ(CCW45(c.d), c.ccw45);
        EXPECT_EQ(CW45(c.d), c.cw45);
        EXPECT_EQ(CCW90(c.d), c.ccw90);
        EXPECT_EQ(CW90(c.d), c.cw90);
        // Opposite turns must cancel, four quarter turns close the circle, and so do the eight
        // eighth turns below. These catch a table that is plausible in single entries but
        // inconsistent as a whole.
        EXPECT_EQ(CCW45(CW45(c.d)), c.d);
        EXPECT_EQ(CW90(CW90(CW90(CW90(c.d)))), c.d);
        D d = c.d;
        for (int i = 0; i < 8; ++i)
            d = CW45(d);
        EXPECT_EQ(d, c.d);
    }
}

TEST(Grid2DDirectionTest, ValuesOutsideTheEightThrow) {
    // The nearest values on either side of the eight directions. A cast can produce them, so the
    // functions have to reject them.
    for (const int v : {-1, 8}) {
        const auto bad = static_cast<D>(v);
        EXPECT_THROW(Opposite(bad), ArgumentException);
        EXPECT_THROW(CW45(bad), ArgumentException);
        EXPECT_THROW(CCW90(bad), ArgumentException);
        // The position is valid, so the error must be about the direction and not about an index.
        EXPECT_THROW(Numbered(3, 3).GetNeighbor(1, 1, bad), ArgumentException);
    }
}

TEST(Grid2DTest, SizesAndConstruction) {
    Grid2D<int> grid(4, 3);
    EXPECT_EQ(grid.Width(), 4);
    EXPECT_EQ(grid.Height(), 3);
    EXPECT_EQ(grid.Area(), 12);
    EXPECT_FALSE(grid.Wrapping());
    EXPECT_FALSE(grid.UsingOutsideValue());
    // New cells hold the zero value of their type, not leftover memory.
    EXPECT_TRUE(grid.ForAllCells([](const int& c) { return c == 0; }));

    // EXPECT_THROW could not look at the parameter name, hence the try block. With both sizes
    // negative, the width is the one reported.
    try {
        Grid2D<int>(-1, -1);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "width");
    }
    try {
        Grid2D<int>(2, -3);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "height");
    }
}

TEST(Grid2DTest, EmptyGridAnswersWithoutCellsAndCannotWrap) {
    Grid2D<int> grid(0, 0);
    // With no cells, a condition on all of them holds even when the predicate is false, and a
    // search finds nothing even when it is true.
    EXPECT_TRUE(grid.ForAllCells([](const int&) { return false; }));
    EXPECT_FALSE(grid.ExistsCell([](const int&) { return true; }));
    EXPECT_TRUE(grid.GridCells().empty());
    EXPECT_EQ(grid.begin(), grid.end());
    // Wrapping reduces a coordinate by the side length, which has no meaning for a side of 0. One
    // empty side is enough to refuse it, as the 0 x 3 grid shows.
    EXPECT_THROW(grid.SetWrapping(true), ArgumentException);
    EXPECT_THROW(Grid2D<int>(0, 3).SetWrapping(true), ArgumentException);
    EXPECT_THROW(grid.GetItem(0, 0), IndexOutOfRangeException);
}

TEST(Grid2DTest, ReadsAndWritesBeyondTheBorders) {
    auto grid = Numbered(4, 3);
    EXPECT_EQ(grid.GetItem(2, 1), 21);
    EXPECT_EQ(grid(2, 1), 21);
    EXPECT_EQ(grid[P(3, 2)], 32);
    EXPECT_THROW(grid.GetItem(4, 0), IndexOutOfRangeException);
    EXPECT_THROW(grid.GetItem(0, -1), IndexOutOfRangeException);

    grid.SetOutsideValue(kOutside);
    EXPECT_EQ(grid.GetItem(-1, 5), kOutside);
    EXPECT_EQ(grid.GetItem(1, 1), 11);
    // The outside value serves reads only; there is no cell to write to, so a write still throws.
    EXPECT_THROW(grid.SetItem(4, 0, 7), IndexOutOfRangeException);
    grid.ClearOutsideValue();
    EXPECT_THROW(grid.GetItem(-1, 5), IndexOutOfRangeException);

    grid.SetOutsideValue(kOutside);
    grid.SetWrapping(true);  // wins over the outside value
    EXPECT_EQ(grid.GetItem(-1, 0), 30);
    // In a 4 x 3 grid x = 4 wraps to 0 and y = 4 to 1, so the cell is (0, 1), which holds 1.
    EXPECT_EQ(grid.GetItem(4, 4), 1);
    // (-1, -1) wraps to the opposite corner, (3, 2). Once wrapping is on, writes follow it just as
    // reads do.
    grid.SetItem(-1, -1, 99);
    EXPECT_EQ(grid.GetItem(3, 2), 99);
}

TEST(Grid2DTest, NeighborCoordsWrapOrGiveNull) {
    auto grid = Numbered(4, 3);
    // North lowers y, so this step would reach (0, -1), outside the grid.
    EXPECT_EQ(grid.GetNeighborCoords(0, 0, D::North), Point2D::Null);
    EXPECT_EQ(grid.GetNeighborCoords(P(0, 0), D::SouthEast), P(1, 1));
    EXPECT_EQ(grid.GetNeighbor(1, 1, D::NorthWest), 0);
    // Steps from the ends of the int range do not overflow.
    EXPECT_EQ(grid.GetNeighborCoords(Point2D::Null, D::NorthWest), Point2D::Null);
    const int max = std::numeric_limits<std::int32_t>::max();
    // Adding 1 to the largest int is undefined behaviour, so the step has to be checked without
    // making that sum in 32 bits.
    EXPECT_EQ(grid.GetNeighborCoords(max, max, D::SouthEast), Point2D::Null);

    grid.SetWrapping(true);
    EXPECT_EQ(grid.GetNeighborCoords(0, 0, D::North), P(0, 2));
    EXPECT_EQ(grid.GetNeighborCoords(0, 0, D::West), P(3, 0));
    EXPECT_EQ(grid.GetNeighborCoords(3, 2, D::SouthEast), P(0, 0));
    // The step to (-1, -1) wraps both coordinates and lands on (3, 2).
    EXPECT_EQ(grid.GetNeighbor(0, 0, D::NorthWest), 32);
    // The new value comes before the direction in the argument list.
    grid.SetNeighbor(0, 0, 77, D::West);
    EXPECT_EQ(grid.GetItem(3, 0), 77);
}

// Items and coordinates are listed apart because they can differ in length: an outside value adds
// items for the missing neighbours but no coordinates.
struct NeighborCase {
    const char* name;
    bool wrap;
    bool outside;
    P at;
    Grid2DNeighborhood kind;
    std::vector<int> items;
    std::vector<P> coords;
};

TEST(Grid2DTest, NeighborListsInTheirOrder) {
    using N = Grid2DNeighborhood;
    // Manhattan lists run north, west, east, south. Chessboard lists go column by column without
    // wrapping, but in direction order, from north-west to south-east, with it. Callers that
    // depend on the position in the list must allow for that. At the corner (0, 0) with an outside
    // value, the column x = -1 gives three outside items, then (0, -1) a fourth, then cell (0, 1)
    // gives 1.
    const NeighborCase cases[] = {
        {"manhattan corner", false, false, {0, 0}, N::Manhattan, {10, 1}, {{1, 0}, {0, 1}}},
        {"manhattan centre",
         false,
         false,
         {1, 1},
         N::Manhattan,
         {10, 1, 21, 12},
         {{1, 0}, {0, 1}, {2, 1}, {1, 2}}},
        {"manhattan corner outside",
         false,
         true,
         {0, 0},
         N::Manhattan,
         {kOutside, kOutside, 10, 1},
         {{1, 0}, {0, 1}}},
        {"chessboard corner",
         false,
         false,
         {0, 0},
         N::Chessboard,
         {1, 10, 11},
         {{0, 1}, {1, 0}, {1, 1}}},
        {"chessboard centre, column by column",
         false,
         false,
         {1, 1},
         N::Chessboard,
         {0, 1, 2, 10, 12, 20, 21, 22},
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {"chessboard corner outside",
         false,
         true,
         {0, 0},
         N::Chessboard,
         {kOutside, kOutside, kOutside, kOutside, 1, kOutside, 10, 11},
         {{0, 1}, {1, 0}, {1, 1}}},
        {"manhattan wrapped",
         true,
         false,
         {0, 0},
         N::Manhattan,
         {2, 20, 10, 1},
         {{0, 2}, {2, 0}, {1, 0}, {0, 1}}},
        {"chessboard wrapped, in direction order",
         true,
         false,
         {0, 0},
         N::Chessboard,
         {22, 2, 12, 20, 10, 21, 1, 11},
         {{2, 2}, {0, 2}, {1, 2}, {2, 0}, {1, 0}, {2, 1}, {0, 1}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = Numbered(3, 3);
        grid.SetWrapping(c.wrap);
        if (c.outside)
            grid.SetOutsideValue(kOutside);
        EXPECT_EQ(grid.GetNeighborList(c.at.x, c.at.y, c.kind), c.items);
        EXPECT_EQ(grid.GetNeighborCoordList(c.at, c.kind), c.coords);
        // Compared with 0 and not with 1, because -1 % 2 is -1 in C++ and the outside value must
        // count as odd.
        const auto odd = [](const int& v) { return v % 2 != 0; };
        // The count is derived from the expected items, so outside values take part: in "manhattan
        // corner outside" the items -1, -1, 10 and 1 give 3.
        int expectedOdd = 0;
        for (const int v : c.items)
            expectedOdd += odd(v) ? 1 : 0;
        EXPECT_EQ(grid.CountNeighbors(c.at, odd, c.kind), expectedOdd);
    }
}

TEST(Grid2DTest, FilteredCoordsAndDirections) {
    auto grid = Numbered(3, 3);
    const auto even = [](const int& v) { return v % 2 == 0; };
    // No neighbourhood is given, and the answer shows the Manhattan one: of 10, 1, 21 and 12, the
    // even values sit at (1, 0) and (1, 2).
    EXPECT_EQ(grid.GetNeighborCoordList(1, 1, even), (std::vector<P>{{1, 0}, {1, 2}}));
    EXPECT_EQ(grid.GetNeighborDirList(P(0, 0)), (std::vector<D>{D::East, D::South}));
    EXPECT_EQ(grid.GetNeighborDirList(P(2, 2)), (std::vector<D>{D::North, D::West}));

    grid.SetOutsideValue(kOutside);
    const std::vector<D> all = {D::North, D::West, D::East, D::South};
    // With an outside value a read succeeds in every direction, so even a corner reports all four.
    EXPECT_EQ(grid.GetNeighborDirList(P(0, 0)), all);
    // The outside value is read but does not make coordinates of its own.
    EXPECT_EQ(grid.GetNeighborCoordList(0, 0, [](const int&) { return true; }),
              (std::vector<P>{{1, 0}, {0, 1}}));

    grid.SetWrapping(true);
    // The wrapped neighbours hold 2, 20, 10 and 1, so only the last is filtered out.
    EXPECT_EQ(grid.GetNeighborCoordList(0, 0, even), (std::vector<P>{{0, 2}, {2, 0}, {1, 0}}));
}

TEST(Grid2DTest, SwapFillAndSnapshots) {
    auto grid = Numbered(3, 2);
    grid.Swap(0, 0, 2, 1);
    EXPECT_EQ(grid.GetItem(0, 0), 21);
    EXPECT_EQ(grid.GetItem(2, 1), 0);
    // Both positions must be checked before either cell is written, or a failed swap would leave
    // the grid half changed.
    EXPECT_THROW(grid.Swap(0, 0, 3, 0), IndexOutOfRangeException);
    EXPECT_EQ(grid.GetItem(0, 0), 21);  // unchanged by the failed swap
    grid.SetWrapping(true);
    // These wrap to (0, 0) and (2, 1), so the call undoes the first swap.
    grid.Swap(P(-3, 0), P(2, -1));
    EXPECT_EQ(grid.GetItem(0, 0), 0);

    // Enumeration and the snapshots go row by row; FindAllCoordinates likewise.
    EXPECT_EQ(std::vector<int>(grid.begin(), grid.end()), (std::vector<int>{0, 10, 20, 1, 11, 21}));
    const auto cells = grid.GridCells();
    ASSERT_EQ(cells.size(), 6u);
    // With three cells to a row, index 4 is the second cell of the second row.
    EXPECT_EQ(cells[4].Coordinates(), P(1, 1));
    EXPECT_EQ(cells[4].Item(), 11);
    EXPECT_EQ(grid.FindAllCoordinates([](const int& v) { return v >= 11; }),
              (std::vector<P>{{2, 0}, {1, 1}, {2, 1}}));

    int visited = 0;
    EXPECT_TRUE(grid.ExistsCell([&](const int& v) {
        ++visited;
        return v == 1;
    }));
    // Unlike enumeration, this search goes down the columns, and it stops at the first match. Row
    // by row it would have needed four visits.
    EXPECT_EQ(visited, 2);  // column by column: (0, 0), then (0, 1)

    grid.Fill(5);
    EXPECT_TRUE(grid.ForAllCells([](const int& v) { return v == 5; }));
}

// 65536 x 32768 cells are one more than the largest int: the area is counted in 64 bits.
TEST(Grid2DTest, AreaBeyondTheIntRange) {
    const Grid2D<bool> grid(65536, 32768);
    EXPECT_EQ(grid.Area(), std::int64_t{1} << 31);
}

TEST(Grid2DTest, AlignmentsOverlapAndFollowTheKindOrder) {
    Grid2D<int> grid(4, 1);
    grid.Fill(7);
    // In a row of four, runs of three can start at x = 0 and x = 1. Both are reported, although
    // they share two cells.
    const auto row = grid.FindAlignments(3, Grid2DNeighborhood::Chessboard);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0].Type(), Grid2DAlignmentType::Horizontal);
    EXPECT_EQ(row[0].PointList(), (std::vector<P>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(row[1].PointList(), (std::vector<P>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_TRUE(row[1].Contains(P(3, 0)));
    EXPECT_FALSE(row[0].Contains(P(3, 0)));
    // Single cells do not count as lines, so a length of 1 gives no result instead of one per
    // cell.
    EXPECT_TRUE(grid.FindAlignments(1, Grid2DNeighborhood::Chessboard).empty());

    // A 3 x 3 grid of one value: three rows, three columns and one line of each diagonal.
    Grid2D<char> square(3, 3);
    square.Fill('a');
    const auto all = square.FindAlignments(3, Grid2DNeighborhood::Chessboard);
    ASSERT_EQ(all.size(), 8u);
    // Results come grouped by kind: rows, columns, then the two diagonals. Code that picks results
    // by index relies on this.
    const Grid2DAlignmentType kinds[] = {
        Grid2DAlignmentType::Horizontal,     Grid2DAlignmentType::Horizontal,
        Grid2DAlignmentType::Horizontal,     Grid2DAlignmentType::Vertical,
        Grid2DAlignmentType::Vertical,       Grid2DAlignmentType::Vertical,
        Grid2DAlignmentType::DiagonalDirect, Grid2DAlignmentType::DiagonalInverse};
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].Type(), kinds[i]) << i;
    // The inverse diagonal is listed from the top right corner downwards.
    EXPECT_EQ(all[7].PointList(), (std::vector<P>{{2, 0}, {1, 1}, {0, 2}}));
    // The Manhattan neighbourhood has no diagonal steps, so the two diagonals drop out of the
    // eight.
    EXPECT_EQ(square.FindAlignments(3, Grid2DNeighborhood::Manhattan).size(), 6u);

    // A break in the line stops the run.
    square.SetItem(1, 1, 'b');
    // The centre lies on the middle row, the middle column and both diagonals. Changing it breaks
    // those four lines and leaves the four along the border.
    EXPECT_EQ(square.FindAlignments(3, Grid2DNeighborhood::Chessboard).size(), 4u);
    EXPECT_TRUE(square.FindAlignments(4, Grid2DNeighborhood::Chessboard).empty());
}

TEST(Grid2DTest, GroupingsAreNotSearchedYet) {
    auto grid = Numbered(2, 2);
    const auto any = [](const int&) { return true; };
    EXPECT_TRUE(grid.FindGroupings(any, 1).empty());
    EXPECT_THROW(grid.FindGroupings(any, 2), NotImplementedException);
}

TEST(Grid2DTest, BoolCellsWork) {
    Grid2D<bool> grid(2, 2);
    // The true cell moves from (1, 0) to (0, 1). Both are Manhattan neighbours of (0, 0), so one
    // of the two still counts.
    grid.SetItem(1, 0, true);
    grid.Swap(1, 0, 0, 1);
    EXPECT_TRUE(grid.GetItem(0, 1));
    EXPECT_EQ(grid.CountNeighbors(
                  0, 0, [](const bool& b) { return b; }, Grid2DNeighborhood::Manhattan),
              1);
}

}  // namespace
