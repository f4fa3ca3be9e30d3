#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/engine/Point2D.h"
#include "foundation/grids/Array2D.h"
#include "foundation/grids/HexGrid2DLayout.h"
#include "foundation/grids/HexPoint2D.h"
#include "platform/engine/Math.h"

namespace Extensions::Engine {

// A fixed grid of hexagons kept in a rectangular array by offset coordinates (column x, row y;
// "rectangular" in the names) and also addressed by axial ones (HexPoint2D; "normalized").
// Reads beyond the borders wrap around when wrapping is on, else give the outside value when
// one is set. Conversions are done wide and the int results wrap at the ends of the int range.
template <typename T>
class HexGrid2D {
public:
    using CellPredicate = std::function<bool(const T&)>;

    static constexpr float sqrt3 = 1.7320508f;
    static constexpr float areaFactor = 2.598076f;  // the area of a hexagon of edge 1

    // A cell as a record; the grid itself makes none.
    template <typename U>
    class HexGrid2DItem {
    public:
        HexGrid2DItem() = default;

        Point2D RectangularCoordinates() const { return rectangularCoordinates; }
        void SetRectangularCoordinates(Point2D value) { rectangularCoordinates = value; }
        HexPoint2D NormalizedCoordinates() const { return normalizedCoordinates; }
        void SetNormalizedCoordinates(HexPoint2D value) { normalizedCoordinates = value; }
        const U& Item() const { return item; }
        void SetItem(U value) { item = std::move(value); }

    private:
        Point2D rectangularCoordinates;
        HexPoint2D normalizedCoordinates;
        U item{};
    };

    // ArgumentOutOfRangeException for a width (checked first) or height of 0 or less.
    HexGrid2D(std::int32_t width, std::int32_t height, float edgeSize, HexGridType hexGridType)
        : width(CheckSize(width, "width")),
          height(CheckSize(height, "height")),
          gridType(hexGridType),
          gridData(width, height) {
        SetEdgeSize(edgeSize);
    }

    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }
    float Area() const {
        return edgeSize * edgeSize * areaFactor * static_cast<float>(width) *
               static_cast<float>(height);
    }

    bool Wrapping() const { return wrapping; }
    void SetWrapping(bool value) { wrapping = value; }

    float EdgeSize() const { return edgeSize; }
    // Anything but a positive length is stored as 0.
    void SetEdgeSize(float value) { edgeSize = value > 0.0f ? value : 0.0f; }

    HexGridType GridType() const { return gridType; }
    void SetGridType(HexGridType value) { gridType = value; }
    ::Engine::Vector2 ProjectionOffset() const { return offset; }
    void SetProjectionOffset(::Engine::Vector2 value) { offset = value; }
    AxisDirection XAxisDirection() const { return xAxisDirection; }
    void SetXAxisDirection(AxisDirection value) { xAxisDirection = value; }
    AxisDirection YAxisDirection() const { return yAxisDirection; }
    void SetYAxisDirection(AxisDirection value) { yAxisDirection = value; }

    bool UsingOutsideValue() const { return outsideValueActive; }
    void SetOutsideValue(T value) {
        outsideValue = std::move(value);
        outsideValueActive = true;
    }
    // The stored value stays but is no longer read.
    void ClearOutsideValue() { outsideValueActive = false; }

    // Beyond the borders with neither wrapping nor an outside value: IndexOutOfRangeException.
    T GetItem(HexPoint2D hexPoint) const {
        const auto o = ToOffset(hexPoint.x, hexPoint.y);
        return Read(o.a, o.b);
    }
    T operator[](HexPoint2D hexPoint) const { return GetItem(hexPoint); }
    T GetItem(Point2D point) const { return Read(point.x, point.y); }
    T operator[](Point2D point) const { return Read(point.x, point.y); }
    T operator()(std::int32_t x, std::int32_t y) const { return Read(x, y); }

    // Beyond the borders without wrapping: IndexOutOfRangeException.
    void SetItem(HexPoint2D hexPoint, T item) {
        const auto o = ToOffset(hexPoint.x, hexPoint.y);
        Write(o.a, o.b, std::move(item));
    }
    void SetItem(Point2D point, T item) { Write(point.x, point.y, std::move(item)); }

    // Candidates in axial order (q + 1, r - 1), (q + 1, r), (q - 1, r + 1), (q, r + 1),
    // (q - 1, r), (q, r - 1). Six entries with wrapping or an outside value, else only the
    // neighbours inside the grid.
    std::vector<T> GetNeighbours(std::int32_t x, std::int32_t y) const {
        static constexpr std::int64_t kSteps[6][2] = {{1, -1}, {1, 0},  {-1, 1},
                                                      {0, 1},  {-1, 0}, {0, -1}};
        const auto axial = detail::OffsetToAxial(gridType, x, y);
        std::vector<T> items;
        items.reserve(6);
        for (const auto& step : kSteps) {
            const auto o = ToOffset(axial.a + step[0], axial.b + step[1]);
            if (wrapping || outsideValueActive || InGrid(o.a, o.b))
                items.push_back(Read(o.a, o.b));
        }
        return items;
    }
    std::int32_t CountNeighbours(std::int32_t x, std::int32_t y,
                                 const CellPredicate& predicate) const {
        std::int32_t count = 0;
        for (const auto& item : GetNeighbours(x, y))
            if (predicate(item))
                ++count;
        return count;
    }

    void Fill(const T& item) { gridData.Fill(item); }

    // InvalidOperationException for a layout value outside 0..3.
    HexPoint2D RectangularToNormalized(Point2D p) const {
        const auto axial = detail::OffsetToAxial(gridType, p.x, p.y);
        return HexPoint2D(static_cast<std::int32_t>(axial.a), static_cast<std::int32_t>(axial.b));
    }
    Point2D NormalizedToRectangular(HexPoint2D p) const {
        const auto o = ToOffset(p.x, p.y);
        return Point2D(static_cast<std::int32_t>(o.a), static_cast<std::int32_t>(o.b));
    }

    // The plane position of the centre of the cell at offset coordinates.
    ::Engine::Vector2 ProjectHexPointToRectangular(std::int32_t x, std::int32_t y) const {
        auto v = detail::OffsetToPlane(gridType, x, y, edgeSize);
        if (xAxisDirection == AxisDirection::Negative)
            v.x = -v.x;
        if (yAxisDirection == AxisDirection::Negative)
            v.y = -v.y;
        return v + offset;
    }
    ::Engine::Vector2 ProjectHexPointToRectangular(Point2D p) const {
        return ProjectHexPointToRectangular(p.x, p.y);
    }

    // Offset coordinates of the hexagon holding plane position p; Point2D::Null when no cell
    // can be named (an edge size of 0, or a point beyond the int range).
    Point2D ProjectRectangularToHexPoint(::Engine::Vector2 p) const {
        float px = p.x - offset.x;
        float py = p.y - offset.y;
        if (xAxisDirection == AxisDirection::Negative)
            px = -px;
        if (yAxisDirection == AxisDirection::Negative)
            py = -py;
        const auto axial = detail::PlaneToAxial(gridType, px, py, edgeSize);
        if (!axial)
            return Point2D::Null;
        const auto o = detail::AxialToOffset(gridType, axial->a, axial->b);
        constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
        if (o.a < lo || o.a > hi || o.b < lo || o.b > hi)
            return Point2D::Null;
        return Point2D(static_cast<std::int32_t>(o.a), static_cast<std::int32_t>(o.b));
    }

    // The cells column by column (x outer, y inner), read directly.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = typename Array2D<T>::const_reference;

        const_iterator() = default;
        reference operator*() const {
            return grid_->gridData.At(index_ / grid_->height, index_ % grid_->height);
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
        friend class HexGrid2D;
        const_iterator(const HexGrid2D* grid, std::int64_t index) : grid_(grid), index_(index) {}
        const HexGrid2D* grid_ = nullptr;
        std::int64_t index_ = 0;
    };

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const {
        return const_iterator(this, std::int64_t{width} * std::int64_t{height});
    }

private:
    friend class HexGrid2DTestAccess;

    static std::int32_t CheckSize(std::int32_t size, const char* name) {
        if (size <= 0)
            throw ArgumentOutOfRangeException(name,
                                              "A hex grid needs at least one column and row.");
        return size;
    }

    detail::HexPair ToOffset(std::int64_t q, std::int64_t r) const {
        return detail::AxialToOffset(gridType, q, r);
    }

    // x mod width and y mod height, never negative.
    std::int64_t ModWidth(std::int64_t x) const {
        const std::int64_t m = x % width;
        return m < 0 ? m + width : m;
    }
    std::int64_t ModHeight(std::int64_t y) const {
        const std::int64_t m = y % height;
        return m < 0 ? m + height : m;
    }

    bool InGrid(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }
    bool PointInRange(std::int32_t x, std::int32_t y) const { return InGrid(x, y); }
    bool PointInRange(Point2D p) const { return InGrid(p.x, p.y); }
    bool PointInRange(HexPoint2D p) const {
        const auto o = ToOffset(p.x, p.y);
        return InGrid(o.a, o.b);
    }

    // Offset coordinates, wrapped first when wrapping is on; beyond the borders without
    // wrapping: IndexOutOfRangeException, both cells checked before either changes.
    void Swap(std::int32_t sourceX, std::int32_t sourceY, std::int32_t targetX,
              std::int32_t targetY) {
        std::int64_t sx = sourceX, sy = sourceY, tx = targetX, ty = targetY;
        if (wrapping) {
            sx = ModWidth(sx);
            sy = ModHeight(sy);
            tx = ModWidth(tx);
            ty = ModHeight(ty);
        }
        T source = gridData.At(sx, sy);
        T target = gridData.At(tx, ty);
        gridData.At(sx, sy) = std::move(target);
        gridData.At(tx, ty) = std::move(source);
    }
    T Read(std::int64_t x, std::int64_t y) const {
        if (wrapping)
            return gridData.At(ModWidth(x), ModHeight(y));
        if (outsideValueActive && !InGrid(x, y))
            return outsideValue;
        return gridData.At(x, y);
    }
    void Write(std::int64_t x, std::int64_t y, T item) {
        if (wrapping) {
            x = ModWidth(x);
            y = ModHeight(y);
        }
        gridData.At(x, y) = std::move(item);
    }

    std::int32_t width;
    std::int32_t height;
    bool wrapping = false;
    float edgeSize = 0.0f;
    HexGridType gridType;
    ::Engine::Vector2 offset{0.0f, 0.0f};
    AxisDirection xAxisDirection = AxisDirection::Positive;
    AxisDirection yAxisDirection = AxisDirection::Positive;
    T outsideValue{};
    bool outsideValueActive = false;
    Array2D<T> gridData;
};

}  // namespace Extensions::Engine
