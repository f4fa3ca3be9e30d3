#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/engine/Point2D.h"
#include "foundation/grids/Array2D.h"
#include "foundation/grids/Grid2DAlignment.h"
#include "foundation/grids/Grid2DDirection.h"

namespace Extensions::Engine {

// A fixed rectangular grid of cells, column x and row y, row 0 at the top. Reads beyond the
// borders wrap around when wrapping is on, else give the outside value when one is set;
// wrapping wins where both are set. Steps are taken in 64-bit arithmetic so that a step from a
// coordinate at the edge of the int range (Point2D::Null among them) cannot overflow.
template <typename T>
class Grid2D {
public:
    using CellPredicate = std::function<bool(const T&)>;

    // One cell as a record.
    template <typename U>
    class Grid2DItem {
    public:
        Grid2DItem(std::int32_t x, std::int32_t y, U item)
            : coordinates(x, y), item(std::move(item)) {}

        Point2D Coordinates() const { return coordinates; }
        void SetCoordinates(Point2D value) { coordinates = value; }
        const U& Item() const { return item; }
        void SetItem(U value) { item = std::move(value); }

    private:
        Point2D coordinates;
        U item;
    };

    // Throws ArgumentOutOfRangeException for a negative width (checked first) or height. A grid
    // of no cells is allowed, but it cannot wrap.
    Grid2D(std::int32_t width, std::int32_t height)
        : width(CheckSize(width, "width")),
          height(CheckSize(height, "height")),
          gridData(width, height) {}
    virtual ~Grid2D() = default;

    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }
    // In 64 bits: two int sizes can hold more cells than an int counts.
    std::int64_t Area() const { return std::int64_t{width} * height; }

    bool Wrapping() const { return wrapping; }
    // Throws ArgumentException when turning wrapping on for a grid without cells.
    void SetWrapping(bool value) {
        if (value && (width < 1 || height < 1))
            throw ArgumentException("A grid without cells cannot wrap.", "value");
        wrapping = value;
    }

    bool UsingOutsideValue() const { return outsideValueActive; }
    void SetOutsideValue(T value) {
        outsideValue = std::move(value);
        outsideValueActive = true;
    }
    // The stored value stays but is no longer read.
    void ClearOutsideValue() { outsideValueActive = false; }

    // Beyond the borders with neither wrapping nor an outside value: IndexOutOfRangeException.
    T GetItem(std::int32_t x, std::int32_t y) const { return Read(x, y); }
    T GetItem(Point2D p) const { return Read(p.x, p.y); }
    T operator()(std::int32_t x, std::int32_t y) const { return Read(x, y); }
    T operator[](Point2D p) const { return Read(p.x, p.y); }

    // Beyond the borders without wrapping: IndexOutOfRangeException, whatever the outside value.
    void SetItem(std::int32_t x, std::int32_t y, T item) { Write(x, y, std::move(item)); }
    void SetItem(Point2D p, T item) { Write(p.x, p.y, std::move(item)); }

    // Direction arguments outside 0..7 throw ArgumentException.
    T GetNeighbor(std::int32_t x, std::int32_t y, Grid2DDirection direction) const {
        const auto step = detail::DirectionStep(direction);
        return Read(std::int64_t{x} + step.dx, std::int64_t{y} + step.dy);
    }
    T GetNeighbor(Point2D p, Grid2DDirection direction) const {
        return GetNeighbor(p.x, p.y, direction);
    }
    void SetNeighbor(std::int32_t x, std::int32_t y, T item, Grid2DDirection direction) {
        const auto step = detail::DirectionStep(direction);
        Write(std::int64_t{x} + step.dx, std::int64_t{y} + step.dy, std::move(item));
    }
    void SetNeighbor(Point2D p, T item, Grid2DDirection direction) {
        SetNeighbor(p.x, p.y, std::move(item), direction);
    }

    // Wrapped with wrapping; else the neighbour when it lies in the grid, else Point2D::Null.
    Point2D GetNeighborCoords(std::int32_t x, std::int32_t y, Grid2DDirection direction) const {
        const auto step = detail::DirectionStep(direction);
        const std::int64_t nx = std::int64_t{x} + step.dx;
        const std::int64_t ny = std::int64_t{y} + step.dy;
        if (wrapping)
            return Wrapped(nx, ny);
        return InGrid(nx, ny) ? Narrow(nx, ny) : Point2D::Null;
    }
    Point2D GetNeighborCoords(Point2D p, Grid2DDirection direction) const {
        return GetNeighborCoords(p.x, p.y, direction);
    }

    bool PointInRange(std::int32_t x, std::int32_t y) const { return InGrid(x, y); }
    bool PointInRange(Point2D p) const { return InGrid(p.x, p.y); }

    void Fill(const T& item) { gridData.Fill(item); }

    // Both cells are checked before either changes.
    void Swap(std::int32_t sourceX, std::int32_t sourceY, std::int32_t targetX,
              std::int32_t targetY) {
        std::int64_t sx = sourceX, sy = sourceY, tx = targetX, ty = targetY;
        if (wrapping) {
            sx = Wrap(sx, width);
            sy = Wrap(sy, height);
            tx = Wrap(tx, width);
            ty = Wrap(ty, height);
        }
        T source = gridData.At(sx, sy);
        T target = gridData.At(tx, ty);
        gridData.At(sx, sy) = std::move(target);
        gridData.At(tx, ty) = std::move(source);
    }
    void Swap(Point2D source, Point2D target) { Swap(source.x, source.y, target.x, target.y); }

    // Column by column (x outer, y inner).
    bool ExistsCell(const CellPredicate& predicate) const {
        for (std::int32_t x = 0; x < width; ++x)
            for (std::int32_t y = 0; y < height; ++y)
                if (predicate(gridData.At(x, y)))
                    return true;
        return false;
    }
    bool ForAllCells(const CellPredicate& predicate) const {
        for (std::int32_t x = 0; x < width; ++x)
            for (std::int32_t y = 0; y < height; ++y)
                if (!predicate(gridData.At(x, y)))
                    return false;
        return true;
    }

    // Rows from top to bottom, each from left to right.
    std::vector<Point2D> FindAllCoordinates(const CellPredicate& cellPredicate) const {
        std::vector<Point2D> found;
        found.reserve(static_cast<std::size_t>(Area()));
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                if (cellPredicate(gridData.At(x, y)))
                    found.emplace_back(x, y);
        return found;
    }

    // A snapshot, element x + y * width.
    std::vector<Grid2DItem<T>> GridCells() const {
        std::vector<Grid2DItem<T>> cells;
        cells.reserve(static_cast<std::size_t>(Area()));
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                cells.emplace_back(x, y, gridData.At(x, y));
        return cells;
    }

    // Chessboard for that value, Manhattan for any other.
    std::int32_t CountNeighbors(std::int32_t x, std::int32_t y, const CellPredicate& predicate,
                                Grid2DNeighborhood neighborhoodType) const {
        std::int32_t count = 0;
        for (const auto& item : GetNeighborList(x, y, neighborhoodType))
            if (predicate(item))
                ++count;
        return count;
    }
    std::int32_t CountNeighbors(Point2D p, const CellPredicate& predicate,
                                Grid2DNeighborhood neighborhoodType) const {
        return CountNeighbors(p.x, p.y, predicate, neighborhoodType);
    }

    std::vector<T> GetNeighborList(std::int32_t x, std::int32_t y) const {
        return ManhattanItems(x, y);
    }
    std::vector<T> GetNeighborList(std::int32_t x, std::int32_t y,
                                   Grid2DNeighborhood neighborhoodType) const {
        return neighborhoodType == Grid2DNeighborhood::Chessboard ? ChessboardItems(x, y)
                                                                  : ManhattanItems(x, y);
    }

    std::vector<Point2D> GetNeighborCoordList(std::int32_t x, std::int32_t y) const {
        return ManhattanCoords(x, y);
    }
    std::vector<Point2D> GetNeighborCoordList(Point2D p) const { return ManhattanCoords(p.x, p.y); }
    std::vector<Point2D> GetNeighborCoordList(std::int32_t x, std::int32_t y,
                                              const CellPredicate& predicate) const {
        return ManhattanCoords(x, y, predicate);
    }
    std::vector<Point2D> GetNeighborCoordList(Point2D p, const CellPredicate& predicate) const {
        return ManhattanCoords(p.x, p.y, predicate);
    }
    std::vector<Point2D> GetNeighborCoordList(std::int32_t x, std::int32_t y,
                                              Grid2DNeighborhood neighborhoodType) const {
        return neighborhoodType == Grid2DNeighborhood::Chessboard ? ChessboardCoords(x, y)
                                                                  : ManhattanCoords(x, y);
    }
    std::vector<Point2D> GetNeighborCoordList(Point2D p,
                                              Grid2DNeighborhood neighborhoodType) const {
        return GetNeighborCoordList(p.x, p.y, neighborhoodType);
    }

    // North, west, east, south: all four with wrapping or an outside value, else those whose
    // neighbour exists.
    std::vector<Grid2DDirection> GetNeighborDirList(Point2D p) const {
        std::vector<Grid2DDirection> dirs;
        const bool all = wrapping || outsideValueActive;
        if (all || p.y > 0)
            dirs.push_back(Grid2DDirection::North);
        if (all || p.x > 0)
            dirs.push_back(Grid2DDirection::West);
        if (all || p.x < width - 1)
            dirs.push_back(Grid2DDirection::East);
        if (all || p.y < height - 1)
            dirs.push_back(Grid2DDirection::South);
        return dirs;
    }

    // Every run of length equal cells gives one alignment, so a longer run gives several that
    // overlap: horizontal ones first, then vertical, then for Chessboard the two diagonals.
    std::vector<Grid2DAlignment> FindAlignments(std::int32_t length,
                                                Grid2DNeighborhood neighborhoodType) const {
        std::vector<Grid2DAlignment> found;
        if (length <= 1)
            return found;
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x <= width - length; ++x)
                AddRun(found, Grid2DAlignmentType::Horizontal, length, x, y, 1, 0);
        for (std::int32_t x = 0; x < width; ++x)
            for (std::int32_t y = 0; y <= height - length; ++y)
                AddRun(found, Grid2DAlignmentType::Vertical, length, x, y, 0, 1);
        if (neighborhoodType != Grid2DNeighborhood::Chessboard)
            return found;
        for (std::int32_t y = 0; y <= height - length; ++y)
            for (std::int32_t x = 0; x <= width - length; ++x)
                AddRun(found, Grid2DAlignmentType::DiagonalDirect, length, x, y, 1, 1);
        for (std::int32_t y = 0; y <= height - length; ++y)
            for (std::int32_t x = 0; x <= width - length; ++x)
                AddRun(found, Grid2DAlignmentType::DiagonalInverse, length, x + length - 1, y, -1,
                       1);
        return found;
    }

    // Empty for a minimum below 2; a real search is not written yet (NotImplementedException).
    std::vector<Grid2DGrouping> FindGroupings(const CellPredicate& /*predicate*/,
                                              std::int32_t minimumCount) const {
        if (minimumCount < 2)
            return {};
        throw NotImplementedException("The grouping search is not implemented.");
    }

    // The cells row by row from the top, each row from left to right, read directly.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = typename Array2D<T>::const_reference;

        const_iterator() = default;
        reference operator*() const {
            return grid_->gridData.At(index_ % grid_->width, index_ / grid_->width);
        }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            auto copy = *this;
            ++index_;
            return copy;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }

    private:
        friend class Grid2D;
        const_iterator(const Grid2D* grid, std::int64_t index) : grid_(grid), index_(index) {}
        const Grid2D* grid_ = nullptr;
        std::int64_t index_ = 0;
    };

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, Area()); }

protected:
    // x mod width and y mod height, never negative. ArgumentException on a grid without cells.
    std::int32_t ModWidth(std::int32_t x) const {
        return static_cast<std::int32_t>(Wrap(x, width));
    }
    std::int32_t ModHeight(std::int32_t y) const {
        return static_cast<std::int32_t>(Wrap(y, height));
    }

    static std::int64_t Wrap(std::int64_t value, std::int32_t size) {
        if (size < 1)
            throw ArgumentException("A grid without cells cannot wrap.", "size");
        const std::int64_t r = value % size;
        return r < 0 ? r + size : r;
    }
    bool InGrid(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }
    Point2D Wrapped(std::int64_t x, std::int64_t y) const {
        return Narrow(Wrap(x, width), Wrap(y, height));
    }
    // Only for coordinates known to lie in the int range.
    static Point2D Narrow(std::int64_t x, std::int64_t y) {
        return Point2D(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    }

    T Read(std::int64_t x, std::int64_t y) const {
        if (wrapping)
            return gridData.At(Wrap(x, width), Wrap(y, height));
        if (outsideValueActive && !InGrid(x, y))
            return outsideValue;
        return gridData.At(x, y);
    }
    void Write(std::int64_t x, std::int64_t y, T item) {
        if (wrapping) {
            x = Wrap(x, width);
            y = Wrap(y, height);
        }
        gridData.At(x, y) = std::move(item);
    }

    std::int32_t width;
    std::int32_t height;
    bool wrapping = false;
    Array2D<T> gridData;
    T outsideValue{};
    bool outsideValueActive = false;

private:
    static std::int32_t CheckSize(std::int32_t size, const char* name) {
        if (size < 0)
            throw ArgumentOutOfRangeException(name, "A grid size cannot be negative.");
        return size;
    }

    // The four edge candidates in the order north, west, east, south.
    static constexpr detail::GridStep kManhattan[4] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    // The eight candidates in direction order, as used with wrapping.
    static constexpr detail::GridStep kCompass[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                     {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    // The eight candidates column by column, as used without wrapping.
    static constexpr detail::GridStep kColumns[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                                     {0, 1},   {1, -1}, {1, 0},  {1, 1}};

    // Whether the neighbour in Manhattan slot i (N, W, E, S) exists, by the border tests alone.
    bool ManhattanExists(std::int64_t x, std::int64_t y, int i) const {
        switch (i) {
            case 0:
                return y > 0;
            case 1:
                return x > 0;
            case 2:
                return x < width - 1;
            default:
                return y < height - 1;
        }
    }

    std::vector<T> ManhattanItems(std::int64_t x, std::int64_t y) const {
        std::vector<T> items;
        const bool all = wrapping || outsideValueActive;
        for (int i = 0; i < 4; ++i)
            if (all || ManhattanExists(x, y, i))
                items.push_back(Read(x + kManhattan[i].dx, y + kManhattan[i].dy));
        return items;
    }

    std::vector<T> ChessboardItems(std::int64_t x, std::int64_t y) const {
        std::vector<T> items;
        if (wrapping) {
            for (const auto& s : kCompass)
                items.push_back(Read(x + s.dx, y + s.dy));
            return items;
        }
        for (const auto& s : kColumns) {
            const std::int64_t nx = x + s.dx;
            const std::int64_t ny = y + s.dy;
            if (InGrid(nx, ny))
                items.push_back(gridData.At(nx, ny));
            else if (outsideValueActive)
                items.push_back(outsideValue);
        }
        return items;
    }

    std::vector<Point2D> ManhattanCoords(std::int64_t x, std::int64_t y) const {
        std::vector<Point2D> coords;
        for (int i = 0; i < 4; ++i) {
            const std::int64_t nx = x + kManhattan[i].dx;
            const std::int64_t ny = y + kManhattan[i].dy;
            if (wrapping)
                coords.push_back(Wrapped(nx, ny));
            else if (ManhattanExists(x, y, i))
                coords.push_back(Narrow(nx, ny));
        }
        return coords;
    }

    std::vector<Point2D> ManhattanCoords(std::int64_t x, std::int64_t y,
                                         const CellPredicate& predicate) const {
        std::vector<Point2D> coords;
        for (int i = 0; i < 4; ++i) {
            const std::int64_t nx = x + kManhattan[i].dx;
            const std::int64_t ny = y + kManhattan[i].dy;
            if (wrapping) {
                if (predicate(Read(nx, ny)))
                    coords.push_back(Wrapped(nx, ny));
            } else if (ManhattanExists(x, y, i) && predicate(Read(nx, ny))) {
                coords.push_back(Narrow(nx, ny));
            }
        }
        return coords;
    }

    std::vector<Point2D> ChessboardCoords(std::int64_t x, std::int64_t y) const {
        std::vector<Point2D> coords;
        if (wrapping) {
            for (const auto& s : kCompass)
                coords.push_back(Wrapped(x + s.dx, y + s.dy));
            return coords;
        }
        for (const auto& s : kColumns)
            if (InGrid(x + s.dx, y + s.dy))
                coords.push_back(Narrow(x + s.dx, y + s.dy));
        return coords;
    }

    // One alignment when each of the length cells from (x, y) along (dx, dy) equals the one
    // before it.
    void AddRun(std::vector<Grid2DAlignment>& found, Grid2DAlignmentType type, std::int32_t length,
                std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) const {
        std::vector<Point2D> points;
        points.reserve(static_cast<std::size_t>(length));
        points.emplace_back(x, y);
        T previous = Read(x, y);
        for (std::int32_t k = 1; k < length; ++k) {
            T current = Read(x + k * dx, y + k * dy);
            if (!(current == previous))
                return;
            points.emplace_back(x + k * dx, y + k * dy);
            previous = std::move(current);
        }
        found.emplace_back(type, std::move(points));
    }
};

}  // namespace Extensions::Engine
