#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/engine/Point2D.h"
#include "foundation/grids/Array2D.h"
#include "foundation/grids/Grid2D.h"
#include "foundation/grids/Grid2DDirection.h"

namespace Extensions::Engine {

// A square grid that also keeps a wall on every cell edge, outer edges included, and a path
// cursor that carves a route by setting the wall between the cell it leaves and the one it
// enters. Neighbouring cells share one wall; with wrapping the east wall of the last column is
// the west wall of the first, and the south wall of the last row the north wall of the first.
template <typename TCell, typename TBorder>
class Maze2D : public Grid2D<TCell> {
    using Base = Grid2D<TCell>;

public:
    using BorderPredicate = std::function<bool(const TBorder&)>;

    // One cell with its four walls.
    template <typename UCell, typename UBorder>
    class Maze2DItem {
    public:
        Maze2DItem(std::int32_t x, std::int32_t y, UCell item, UBorder north, UBorder west,
                   UBorder east, UBorder south)
            : north(std::move(north)),
              west(std::move(west)),
              east(std::move(east)),
              south(std::move(south)),
              coordinates(x, y),
              item(std::move(item)) {}

        Point2D Coordinates() const { return coordinates; }
        void SetCoordinates(Point2D value) { coordinates = value; }
        const UCell& Item() const { return item; }
        void SetItem(UCell value) { item = std::move(value); }

        // Walls checked north, west, east, south.
        std::int32_t CountBorders(const std::function<bool(const UBorder&)>& predicate) const {
            std::int32_t count = 0;
            for (const UBorder* border : {&north, &west, &east, &south})
                if (predicate(*border))
                    ++count;
            return count;
        }

        // ArgumentException for any direction but the four edge ones.
        const UBorder& GetBorder(Grid2DDirection direction) const {
            switch (direction) {
                case Grid2DDirection::North:
                    return north;
                case Grid2DDirection::West:
                    return west;
                case Grid2DDirection::East:
                    return east;
                case Grid2DDirection::South:
                    return south;
                default:
                    throw ArgumentException("A cell has no wall in that direction.", "direction");
            }
        }

    private:
        UBorder north;
        UBorder west;
        UBorder east;
        UBorder south;
        Point2D coordinates;
        UCell item;
    };

    // The wall arrays are one wider and one higher than the cells: the largest int as a size
    // throws ArgumentOutOfRangeException, as a negative one does (width checked first).
    Maze2D(std::int32_t width, std::int32_t height)
        : Base(CheckWallRoom(width, height), height),
          horizontalBorderData(width + 1, height),
          verticalBorderData(width, height + 1) {}

    using Base::Fill;

    Point2D PathCursorPosition() const { return pathCursorPosition; }
    // Nothing is checked and no wall is touched.
    void SetPathCursor(std::int32_t x, std::int32_t y) { pathCursorPosition = Point2D(x, y); }
    void SetPathCursor(Point2D p) { pathCursorPosition = p; }

    // One carving step: sets the cursor cell's wall toward direction to borderValue and moves
    // the cursor across it. A step across a wrapped border sets the shared wall it crosses; a
    // step that would leave the grid (no wrapping) does nothing, so the cursor never leaves
    // the cells. A direction that is not an edge neighbour of the cursor does nothing.
    void MovePathCursor(Grid2DDirection direction, const TBorder& borderValue) {
        const auto dirs = this->GetNeighborDirList(pathCursorPosition);
        if (std::find(dirs.begin(), dirs.end(), direction) == dirs.end())
            return;
        const Point2D target = this->GetNeighborCoords(pathCursorPosition, direction);
        if (!this->InGrid(target.x, target.y))
            return;
        Border(pathCursorPosition.x, pathCursorPosition.y, direction) = borderValue;
        pathCursorPosition = target;
    }

    // The wall of cell (x, y) on that side. ArgumentException for a diagonal direction;
    // IndexOutOfRangeException beyond the wall arrays without wrapping.
    TBorder GetBorder(std::int32_t x, std::int32_t y, Grid2DDirection direction) const {
        return Border(x, y, direction);
    }
    TBorder GetBorder(Point2D p, Grid2DDirection direction) const {
        return GetBorder(p.x, p.y, direction);
    }
    void SetBorder(std::int32_t x, std::int32_t y, Grid2DDirection direction, TBorder border) {
        Border(x, y, direction) = std::move(border);
    }
    void SetBorder(Point2D p, Grid2DDirection direction, TBorder border) {
        SetBorder(p.x, p.y, direction, std::move(border));
    }

    void SetAllBorders(std::int32_t x, std::int32_t y, const TBorder& border) {
        for (const auto direction : directions)
            SetBorder(x, y, direction, border);
    }
    void SetAllBorders(Point2D p, const TBorder& border) { SetAllBorders(p.x, p.y, border); }

    // Sets the wall between two cells side by side in the plain sense; cells that are not
    // (diagonal, farther apart, the same cell, or neighbours only across a wrapped border)
    // change nothing.
    void SetBorderBetweenCells(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               const TBorder& border) {
        const std::int64_t dx = std::int64_t{x2} - x1;
        const std::int64_t dy = std::int64_t{y2} - y1;
        if (dy == 0 && dx == 1)
            SetBorder(x1, y1, Grid2DDirection::East, border);
        else if (dy == 0 && dx == -1)
            SetBorder(x1, y1, Grid2DDirection::West, border);
        else if (dx == 0 && dy == 1)
            SetBorder(x1, y1, Grid2DDirection::South, border);
        else if (dx == 0 && dy == -1)
            SetBorder(x1, y1, Grid2DDirection::North, border);
    }
    void SetBorderBetweenCells(Point2D p1, Point2D p2, const TBorder& border) {
        SetBorderBetweenCells(p1.x, p1.y, p2.x, p2.y, border);
    }

    std::int32_t CountBorders(std::int32_t x, std::int32_t y,
                              const BorderPredicate& predicate) const {
        std::int32_t count = 0;
        for (const auto direction : directions)
            if (predicate(GetBorder(x, y, direction)))
                ++count;
        return count;
    }

    void Fill(const TCell& cell, const TBorder& border) {
        Base::Fill(cell);
        FillBorders(border);
    }
    void FillBorders(const TBorder& wall) {
        horizontalBorderData.Fill(wall);
        verticalBorderData.Fill(wall);
    }

    // A new record per cell with its four walls, element x + y * width.
    std::vector<Maze2DItem<TCell, TBorder>> MazeCells() const {
        std::vector<Maze2DItem<TCell, TBorder>> cells;
        cells.reserve(static_cast<std::size_t>(this->Area()));
        for (std::int32_t y = 0; y < this->height; ++y)
            for (std::int32_t x = 0; x < this->width; ++x)
                cells.emplace_back(
                    x, y, this->gridData.At(x, y), GetBorder(x, y, Grid2DDirection::North),
                    GetBorder(x, y, Grid2DDirection::West), GetBorder(x, y, Grid2DDirection::East),
                    GetBorder(x, y, Grid2DDirection::South));
        return cells;
    }

protected:
    // [x, y]: west wall of (x, y), east wall of (x - 1, y); [width + 1, height].
    Array2D<TBorder> horizontalBorderData;
    // [x, y]: north wall of (x, y), south wall of (x, y - 1); [width, height + 1].
    Array2D<TBorder> verticalBorderData;
    Point2D pathCursorPosition = Point2D::Zero;
    static constexpr std::array<Grid2DDirection, 4> directions = {
        Grid2DDirection::North, Grid2DDirection::West, Grid2DDirection::East,
        Grid2DDirection::South};

private:
    // The width, once both sizes leave room for the wall arrays; a negative width is left to
    // the base, which reports it before the height.
    static std::int32_t CheckWallRoom(std::int32_t width, std::int32_t height) {
        constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
        if (width == kMax)
            throw ArgumentOutOfRangeException("width", "The walls need one more column.");
        if (width >= 0 && height == kMax)
            throw ArgumentOutOfRangeException("height", "The walls need one more row.");
        return width;
    }

    // Where a wall lives: which array and the index in it.
    struct WallIndex {
        bool horizontal;
        std::int64_t i;
        std::int64_t j;
    };

    WallIndex Locate(std::int64_t x, std::int64_t y, Grid2DDirection direction) const {
        const bool wrap = this->wrapping;
        if (wrap) {
            x = Base::Wrap(x, this->width);
            y = Base::Wrap(y, this->height);
        }
        switch (direction) {
            case Grid2DDirection::North:
                return {false, x, y};
            case Grid2DDirection::West:
                return {true, x, y};
            case Grid2DDirection::East:
                return {true, wrap ? Base::Wrap(x + 1, this->width) : x + 1, y};
            case Grid2DDirection::South:
                return {false, x, wrap ? Base::Wrap(y + 1, this->height) : y + 1};
            default:
                throw ArgumentException("A cell has no wall in that direction.", "direction");
        }
    }

    typename Array2D<TBorder>::reference Border(std::int64_t x, std::int64_t y,
                                                Grid2DDirection direction) {
        const WallIndex w = Locate(x, y, direction);
        return (w.horizontal ? horizontalBorderData : verticalBorderData).At(w.i, w.j);
    }
    typename Array2D<TBorder>::const_reference Border(std::int64_t x, std::int64_t y,
                                                      Grid2DDirection direction) const {
        const WallIndex w = Locate(x, y, direction);
        return (w.horizontal ? horizontalBorderData : verticalBorderData).At(w.i, w.j);
    }
};

}  // namespace Extensions::Engine
