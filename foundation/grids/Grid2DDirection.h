#pragma once

#include <cstdint>

namespace Extensions::Engine {

// The eight compass directions of the square grid. North is toward smaller y.
enum class Grid2DDirection : std::int32_t {
    NorthWest = 0,
    North = 1,
    NorthEast = 2,
    West = 3,
    East = 4,
    SouthWest = 5,
    South = 6,
    SouthEast = 7,
};

// Manhattan: the four edge neighbours. Chessboard: the eight surrounding cells.
enum class Grid2DNeighborhood : std::int32_t {
    Manhattan = 0,
    Chessboard = 1,
};

// Turns of a direction. Each throws ArgumentException for a value outside 0..7.
Grid2DDirection Opposite(Grid2DDirection direction);
Grid2DDirection CCW45(Grid2DDirection direction);
Grid2DDirection CW45(Grid2DDirection direction);
Grid2DDirection CCW90(Grid2DDirection direction);
Grid2DDirection CW90(Grid2DDirection direction);

namespace detail {

struct GridStep {
    std::int32_t dx;
    std::int32_t dy;
};

// The one-cell step of a direction; ArgumentException for a value outside 0..7.
GridStep DirectionStep(Grid2DDirection direction);

}  // namespace detail

}  // namespace Extensions::Engine
