/*
 * Checks a grid maze whose walls sit in two arrays apart from the cells, so that neighbouring
 * cells read and write the same entry. The tests write a wall from one side and read it back from
 * the other, through the maze, through the cell objects it hands out, or straight from the arrays
 * that a small subclass exposes. They also steer a path cursor, which opens the wall it crosses.
 * Wrapping starts off, and a test that needs it turns it on before writing walls.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/engine/Point2D.h"
#include "foundation/grids/Maze2D.h"
#include "tests/foundation/GridPrinters.h"

namespace {

using Extensions::ArgumentException;
using Extensions::ArgumentOutOfRangeException;
using Extensions::IndexOutOfRangeException;
using namespace Extensions::Engine;
using D = Grid2DDirection;
using P = Point2D;

// Opens the wall arrays to the tests.
class TestMaze : public Maze2D<int, int> {
public:
    using Maze2D::Maze2D;
    // Holds the walls crossed by moving east or west. Without wrapping, the east wall of cell (x,
    // y) is entry (x + 1, y), which is also the west wall of the next cell.
    const Array2D<int>& Horizontal() const { return horizontalBorderData; }
    // Holds the walls crossed by moving north or south; the south wall of (x, y) is entry (x, y +
    // 1).
    const Array2D<int>& Vertical() const { return verticalBorderData; }
};

// Both values differ from 0, which is what a wall reads before anything is written to it.
constexpr int kWall = 1;
constexpr int kOpen = 7;

TEST(Maze2DTest, WallArraysHoldTheOuterWalls) {
    TestMaze maze(3, 2);
    EXPECT_EQ(maze.Horizontal().GetLength(0), 4);
    EXPECT_EQ(maze.Horizontal().GetLength(1), 2);
    EXPECT_EQ(maze.Vertical().GetLength(0), 3);
    EXPECT_EQ(maze.Vertical().GetLength(1), 3);
    EXPECT_EQ(maze.PathCursorPosition(), P(0, 0));

    maze.SetBorder(2, 1, D::South, 5);
    EXPECT_EQ(maze.Vertical().At(2, 2), 5);
    maze.SetBorder(P(2, 1), D::East, 6);
    EXPECT_EQ(maze.Horizontal().At(3, 1), 6);
    // With wrapping off, a cell outside the grid throws instead of being folded back in.
    EXPECT_THROW(maze.SetBorder(3, 1, D::East, 1), IndexOutOfRangeException);
    EXPECT_THROW(maze.GetBorder(0, -1, D::North), IndexOutOfRangeException);
}

// Each row: a cell and side written, and the neighbouring cell and side that must read it.
struct SharedWall {
    const char* name;
    bool wrap;
    P cell;
    D side;
    P other;
    D otherSide;
};

// The wall arrays are one wider and one higher than the cells, so the largest int as a size
// leaves them no size to take.
TEST(Maze2DTest, SizesWithoutRoomForTheWallsThrow) {
    const int kMax = std::numeric_limits<int>::max();
    struct Case {
        int width, height;
        const char* param;
    };
    // The size plus one does not fit in an int. The first two rows put just one argument at fault;
    // when both are too large, width is the one reported.
    const Case cases[] = {{kMax, 0, "width"}, {0, kMax, "height"}, {kMax, kMax, "width"}};
    for (const auto& c : cases) {
        try {
            Maze2D<int, int> maze(c.width, c.height);
            ADD_FAILURE() << c.width << " x " << c.height << " was accepted";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.width << " x " << c.height;
        }
    }
}

TEST(Maze2DTest, NeighboursShareOneWall) {
    // The last row, traced in a 3 by 2 maze: (-1, 3) wraps to (2, 1), and the west wall of that
    // cell is the east wall of (1, 1).
    const SharedWall cases[] = {
        {"east of (0, 0) is west of (1, 0)", false, {0, 0}, D::East, {1, 0}, D::West},
        {"south of (1, 0) is north of (1, 1)", false, {1, 0}, D::South, {1, 1}, D::North},
        {"wrapped: east of the last column is west of the first",
         true,
         {2, 0},
         D::East,
         {0, 0},
         D::West},
        {"wrapped: south of the last row is north of the first",
         true,
         {1, 1},
         D::South,
         {1, 0},
         D::North},
        {"wrapped: coordinates beyond the grid wrap first",
         true,
         {-1, 3},
         D::West,
         {1, 1},
         D::East},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestMaze maze(3, 2);
        maze.SetWrapping(c.wrap);
        maze.SetBorder(c.cell, c.side, 9);
        EXPECT_EQ(maze.GetBorder(c.other, c.otherSide), 9);
    }
    // Without wrapping the last column's east wall is an outer wall of its own.
    TestMaze plain(3, 2);
    plain.SetBorder(2, 0, D::East, 9);
    EXPECT_EQ(plain.GetBorder(0, 0, D::West), 0);
}

TEST(Maze2DTest, DiagonalWallsThrow) {
    TestMaze maze(3, 2);
    for (const D d : {D::NorthWest, D::NorthEast, D::SouthWest, D::SouthEast}) {
        EXPECT_THROW(maze.GetBorder(1, 1, d), ArgumentException);
        EXPECT_THROW(maze.SetBorder(1, 1, d, 1), ArgumentException);
    }
    // The cell objects refuse diagonals just as the maze does.
    const auto cells = maze.MazeCells();
    EXPECT_THROW(cells[0].GetBorder(D::SouthEast), ArgumentException);
}

TEST(Maze2DTest, WallBetweenCellsOnlyForPlainNeighbours) {
    TestMaze maze(3, 2);
    // Wrapping makes (0, 0) and (2, 0) share a wall, yet the call below must still ignore that
    // pair: it tests plain distance between coordinates. Pairs that are not neighbours are skipped
    // without an exception.
    maze.SetWrapping(true);
    maze.SetBorderBetweenCells(0, 0, 1, 1, 4);  // diagonal
    maze.SetBorderBetweenCells(0, 0, 2, 0, 4);  // neighbours only across the wrapped border
    maze.SetBorderBetweenCells(P(1, 1), P(1, 1), 4);
    maze.SetBorderBetweenCells(0, 0, 0, 2, 4);
    // Each call above has (0, 0) or (1, 1) as an end, so a wrongly written wall would show up in
    // these counts.
    EXPECT_EQ(maze.CountBorders(0, 0, [](const int& b) { return b == 4; }), 0);
    EXPECT_EQ(maze.CountBorders(1, 1, [](const int& b) { return b == 4; }), 0);

    maze.SetBorderBetweenCells(1, 1, 1, 0, 4);
    EXPECT_EQ(maze.GetBorder(1, 1, D::North), 4);
    // The order of the two cells does not matter: the west wall of (2, 1) is the east wall of (1,
    // 1).
    maze.SetBorderBetweenCells(2, 1, 1, 1, 5);
    EXPECT_EQ(maze.GetBorder(1, 1, D::East), 5);
}

TEST(Maze2DTest, CursorCarvesThroughTheWallItCrosses) {
    TestMaze maze(3, 2);
    maze.FillBorders(kWall);
    maze.MovePathCursor(D::North, kOpen);  // no cell to the north
    EXPECT_EQ(maze.PathCursorPosition(), P(0, 0));
    maze.MovePathCursor(D::NorthEast, kOpen);  // not an edge direction
    EXPECT_EQ(maze.PathCursorPosition(), P(0, 0));
    maze.MovePathCursor(D::East, kOpen);
    EXPECT_EQ(maze.PathCursorPosition(), P(1, 0));
    EXPECT_EQ(maze.GetBorder(0, 0, D::East), kOpen);
    maze.MovePathCursor(D::South, kOpen);
    EXPECT_EQ(maze.PathCursorPosition(), P(1, 1));
    EXPECT_EQ(maze.GetBorder(1, 0, D::South), kOpen);
    // The step south opened the north wall of (1, 1), which leaves three of its four walls
    // standing.
    EXPECT_EQ(maze.CountBorders(1, 1, [](const int& b) { return b == kWall; }), 3);
}

TEST(Maze2DTest, CursorCrossingAWrappedBorderOpensTheSharedWall) {
    TestMaze maze(3, 2);
    maze.SetWrapping(true);
    maze.FillBorders(kWall);
    maze.MovePathCursor(D::West, kOpen);
    EXPECT_EQ(maze.PathCursorPosition(), P(2, 0));
    EXPECT_EQ(maze.GetBorder(0, 0, D::West), kOpen);
    EXPECT_EQ(maze.GetBorder(2, 0, D::East), kOpen);
    // From row 0 the step north goes to row -1, which wraps to row 1, so the wall opened is also
    // the south wall of (2, 1).
    maze.MovePathCursor(D::North, kOpen);
    EXPECT_EQ(maze.PathCursorPosition(), P(2, 1));
    EXPECT_EQ(maze.GetBorder(2, 1, D::South), kOpen);
}

TEST(Maze2DTest, CursorStaysOnTheGridWithAnOutsideValue) {
    TestMaze maze(3, 2);
    // An outside value must not give the cursor somewhere to go: steps off the top and bottom rows
    // leave it in place, and the outer wall keeps its value.
    maze.SetOutsideValue(-1);
    maze.FillBorders(kWall);
    maze.MovePathCursor(D::North, kOpen);
    EXPECT_EQ(maze.PathCursorPosition(), P(0, 0));
    EXPECT_EQ(maze.GetBorder(0, 0, D::North), kWall);
    maze.MovePathCursor(D::South, kOpen);
    EXPECT_EQ(maze.PathCursorPosition(), P(0, 1));
    maze.MovePathCursor(D::South, kOpen);
    EXPECT_EQ(maze.PathCursorPosition(), P(0, 1));

    // A cursor placed on Null by hand moves nowhere, and nothing overflows.
    maze.SetPathCursor(Point2D::Null);
    for (const D d : {D::North, D::West, D::East, D::South})
        maze.MovePathCursor(d, kOpen);
    EXPECT_EQ(maze.PathCursorPosition(), Point2D::Null);
}

TEST(Maze2DTest, FillAndMazeCells) {
    TestMaze maze(3, 2);
    maze.Fill(3, kWall);
    EXPECT_TRUE(maze.ForAllCells([](const int& c) { return c == 3; }));
    maze.SetItem(2, 1, 8);
    maze.SetBorder(2, 1, D::West, kOpen);
    // The count stays 4 even around the opened wall, because kOpen is also non-zero.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(maze.CountBorders(x, y, [](const int& b) { return b != 0; }), 4);

    const auto cells = maze.MazeCells();
    ASSERT_EQ(cells.size(), 6u);
    // Cells come row by row, at index x + y * width, so (2, 1) is at 2 + 1 * 3 = 5, the last of
    // six.
    const auto& last = cells[2 + 1 * 3];
    EXPECT_EQ(last.Coordinates(), P(2, 1));
    EXPECT_EQ(last.Item(), 8);
    EXPECT_EQ(last.GetBorder(D::West), kOpen);
    EXPECT_EQ(last.CountBorders([](const int& b) { return b == kWall; }), 3);
    EXPECT_EQ(cells[1 + 1 * 3].GetBorder(D::East), kOpen);

    maze.SetAllBorders(0, 0, 2);
    EXPECT_EQ(maze.GetBorder(1, 0, D::West), 2);
    EXPECT_EQ(maze.GetBorder(0, 1, D::North), 2);
    // Refilling the walls leaves the cell items alone, so the 8 set earlier survives.
    maze.FillBorders(0);
    EXPECT_EQ(maze.GetItem(2, 1), 8);
}

}  // namespace
