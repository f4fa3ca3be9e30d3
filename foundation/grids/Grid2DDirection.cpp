/*
 * Turns directions and converts them to grid steps, mostly by table lookup with the enum value as
 * the index. Every function declared in the header passes its argument through IndexOf first, so a
 * value outside 0..7 throws before a table is read. The tables depend on the enum's numbering, so
 * renumbering it means reordering them all.
 */
#include "foundation/grids/Grid2DDirection.h"

#include <array>
#include <cstddef>

#include "foundation/Exceptions.h"

namespace Extensions::Engine {

namespace {

using D = Grid2DDirection;
using Table = std::array<D, 8>;

// Entry i is the result for direction i: entry 1 (North) holds NorthWest. Two lookups here equal
// one in kCCW90.
constexpr Table kCCW45 = {D::West,      D::NorthWest, D::North,     D::SouthWest,
                          D::NorthEast, D::South,     D::SouthEast, D::East};
constexpr Table kCW45 = {D::North,     D::NorthEast, D::East,      D::NorthWest,
                         D::SouthEast, D::West,      D::SouthWest, D::South};
constexpr Table kCCW90 = {D::SouthWest, D::West,      D::NorthWest, D::South,
                          D::North,     D::SouthEast, D::East,      D::NorthEast};
constexpr Table kCW90 = {D::NorthEast, D::East,      D::SouthEast, D::North,
                         D::South,     D::NorthWest, D::West,      D::SouthWest};
constexpr std::array<detail::GridStep, 8> kSteps = {
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

std::size_t IndexOf(Grid2DDirection direction) {
    const auto value = static_cast<std::int32_t>(direction);
    if (value < 0 || value > 7)
        throw ArgumentException("The direction is not one of the eight.", "direction");
    return static_cast<std::size_t>(value);
}

}  // namespace

Grid2DDirection Opposite(Grid2DDirection direction) {
    // Opposites add up to 7 in this numbering, for example North 1 and South 6, so no table is
    // needed.
    return static_cast<Grid2DDirection>(7 - static_cast<std::int32_t>(IndexOf(direction)));
}

Grid2DDirection CCW45(Grid2DDirection direction) {
    return kCCW45[IndexOf(direction)];
}
Grid2DDirection CW45(Grid2DDirection direction) {
    return kCW45[IndexOf(direction)];
}
Grid2DDirection CCW90(Grid2DDirection direction) {
    return kCCW90[IndexOf(direction)];
}
Grid2DDirection CW90(Grid2DDirection direction) {
    return kCW90[IndexOf(direction)];
}

namespace detail {

GridStep DirectionStep(Grid2DDirection direction) {
    return kSteps[IndexOf(direction)];
}

}  // namespace detail

}  // namespace Extensions::Engine
