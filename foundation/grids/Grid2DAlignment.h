#pragma once

#include <cstdint>
#include <vector>

#include "foundation/engine/Point2D.h"

namespace Extensions::Engine {

// DiagonalDirect runs down and to the right, DiagonalInverse down and to the left.
enum class Grid2DAlignmentType : std::int32_t {
    Horizontal = 0,
    Vertical = 1,
    DiagonalDirect = 2,
    DiagonalInverse = 3,
};

// A straight run of equal cells: its kind and its points in order along the line.
class Grid2DAlignment {
public:
    // Keeps its own copy of the points.
    Grid2DAlignment(Grid2DAlignmentType type, std::vector<Point2D> pointList);

    Grid2DAlignmentType Type() const { return type; }
    std::int32_t Length() const { return static_cast<std::int32_t>(pointList.size()); }
    const std::vector<Point2D>& PointList() const { return pointList; }
    bool Contains(Point2D point) const;

    auto begin() const { return pointList.begin(); }
    auto end() const { return pointList.end(); }

private:
    Grid2DAlignmentType type;
    std::vector<Point2D> pointList;
};

// The result type of the grouping search, which finds nothing yet.
class Grid2DGrouping {};

}  // namespace Extensions::Engine
