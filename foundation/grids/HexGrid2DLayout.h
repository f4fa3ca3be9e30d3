#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Math.h"

namespace Extensions::Engine {

// The hexagon layout and which lines are shifted by half a cell.
enum class HexGridType : std::int32_t {
    FlatTopOddOffset = 0,     // flat-topped, in columns; odd columns half a cell toward +y
    FlatTopEvenOffset = 1,    // flat-topped; odd columns half a cell toward -y
    VertexTopOddOffset = 2,   // vertex-topped, in rows; odd rows half a cell toward +x
    VertexTopEvenOffset = 3,  // vertex-topped; odd rows half a cell toward -x
};

// The sign of a projection axis.
enum class AxisDirection : std::int32_t {
    Positive = 0,
    Negative = 1,
};

namespace detail {

// A coordinate pair taken wide, so that conversions of points at the ends of the int range
// cannot overflow.
struct HexPair {
    std::int64_t a;
    std::int64_t b;
};

// Offset (column, row) to axial (q, r) and back. InvalidOperationException for a layout value
// outside 0..3.
HexPair OffsetToAxial(HexGridType type, std::int64_t x, std::int64_t y);
HexPair AxialToOffset(HexGridType type, std::int64_t q, std::int64_t r);

// Plane position of the centre of offset cell (x, y) for edge length s, before axis signs
// and the projection offset.
::Engine::Vector2 OffsetToPlane(HexGridType type, std::int32_t x, std::int32_t y, float s);

// The axial hexagon holding plane point (px, py), signs and offset already taken off. Rounds
// in cube coordinates, so a point near a corner lands in the hexagon that holds it. Empty when
// no cell can be named: an edge length of 0, or a point beyond the int range.
std::optional<HexPair> PlaneToAxial(HexGridType type, float px, float py, float s);

}  // namespace detail

}  // namespace Extensions::Engine
