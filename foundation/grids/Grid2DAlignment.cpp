/*
 * Takes over the point list passed by value and answers membership by linear search, so cost grows
 * with the run's length.
 */
#include "foundation/grids/Grid2DAlignment.h"

#include <algorithm>
#include <utility>

namespace Extensions::Engine {

Grid2DAlignment::Grid2DAlignment(Grid2DAlignmentType type, std::vector<Point2D> pointList)
    : type(type), pointList(std::move(pointList)) {}

bool Grid2DAlignment::Contains(Point2D point) const {
    return std::find(pointList.begin(), pointList.end(), point) != pointList.end();
}

}  // namespace Extensions::Engine
