/*
 * Converts hexagon cells between offset columns and rows, axial coordinates and plane positions.
 * OffsetToAxial and AxialToOffset undo each other exactly in integers; OffsetToPlane gives a
 * cell's centre, and PlaneToAxial leads from a point back to axial coordinates, which
 * AxialToOffset can turn into a cell. The functions share no state; each picks its formula by
 * layout and throws for an unknown one.
 */
#include "foundation/grids/HexGrid2DLayout.h"

#include <cmath>

#include "foundation/Exceptions.h"

namespace Extensions::Engine::detail {

namespace {

constexpr float kSqrt3 = 1.7320508f;

[[noreturn]] void BadLayout() {
    throw InvalidOperationException("The hex grid layout is not valid.");
}

// Nearest integer, halves to the even neighbour.
float Round(float f) {
    const float r = std::round(f);
    // std::round takes halves away from zero, so they are redone at half size: 2.5 becomes 2 *
    // round(1.25) = 2.
    if (std::fabs(f - std::trunc(f)) == 0.5f)
        return 2.0f * std::round(f / 2.0f);
    return r;
}

bool Representable(float f) {
    // Keeps the later casts to 64-bit integers defined; infinity and NaN fail too.
    return std::isfinite(f) && std::fabs(f) < 4.0e9f;
}

}  // namespace

HexPair OffsetToAxial(HexGridType type, std::int64_t x, std::int64_t y) {
    switch (type) {
        case HexGridType::FlatTopOddOffset:
            // The shift rounds down for negative columns too, where x / 2 would round toward zero:
            // (-1, 0) becomes (-1, 1).
            return {x, y - (x >> 1)};
        case HexGridType::FlatTopEvenOffset:
            // Adding the parity bit makes the sum even, so the division is exact for either sign:
            // 3 gives 2, -1 gives 0.
            return {x, y - (x + (x & 1)) / 2};
        case HexGridType::VertexTopOddOffset:
            return {x - (y >> 1), y};
        case HexGridType::VertexTopEvenOffset:
            return {x - (y + (y & 1)) / 2, y};
    }
    BadLayout();
}

HexPair AxialToOffset(HexGridType type, std::int64_t q, std::int64_t r) {
    switch (type) {
        case HexGridType::FlatTopOddOffset:
            return {q, r + (q >> 1)};
        case HexGridType::FlatTopEvenOffset:
            return {q, r + (q + (q & 1)) / 2};
        case HexGridType::VertexTopOddOffset:
            return {q + (r >> 1), r};
        case HexGridType::VertexTopEvenOffset:
            return {q + (r + (r & 1)) / 2, r};
    }
    BadLayout();
}

::Engine::Vector2 OffsetToPlane(HexGridType type, std::int32_t x, std::int32_t y, float s) {
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    // The mask gives 1 for negative odd columns as well, where x % 2 would give -1.
    const auto oddX = static_cast<float>(x & 1);
    const auto oddY = static_cast<float>(y & 1);
    switch (type) {
        case HexGridType::FlatTopOddOffset:
            return {fx * 1.5f * s, (fy + 0.5f * oddX) * kSqrt3 * s};
        case HexGridType::FlatTopEvenOffset:
            return {fx * 1.5f * s, (fy - 0.5f * oddX) * kSqrt3 * s};
        case HexGridType::VertexTopOddOffset:
            return {(fx + 0.5f * oddY) * kSqrt3 * s, fy * 1.5f * s};
        case HexGridType::VertexTopEvenOffset:
            return {(fx - 0.5f * oddY) * kSqrt3 * s, fy * 1.5f * s};
    }
    BadLayout();
}

std::optional<HexPair> PlaneToAxial(HexGridType type, float px, float py, float s) {
    float q = 0.0f;
    float r = 0.0f;
    switch (type) {
        case HexGridType::FlatTopOddOffset:
        case HexGridType::FlatTopEvenOffset:
            // An s of 0 makes infinity or NaN here, which the Representable check below turns into
            // an empty result.
            q = px * 0.6666667f / s;
            r = (px * -0.33333334f + py * 0.57735026f) / s;
            break;
        case HexGridType::VertexTopOddOffset:
        case HexGridType::VertexTopEvenOffset:
            q = (py * -0.33333334f + px * 0.57735026f) / s;
            r = py * 0.6666667f / s;
            break;
        default:
            BadLayout();
    }
    if (!Representable(q) || !Representable(r))
        return std::nullopt;

    // Rounding q and r on their own picks the wrong hexagon near a corner; round all three cube
    // coordinates and rebuild the one that moved farthest from the other two.
    const float c = -q - r;
    float rq = Round(q);
    float rr = Round(r);
    const float rc = Round(c);
    const float dq = std::fabs(rq - q);
    const float dr = std::fabs(rr - r);
    const float dc = std::fabs(rc - c);
    // For q = r = 0.4, c = -0.8, rounding gives 0, 0, -1; r wins its tie with q and becomes 1. If
    // c moved farthest, q and r stand, since c is not returned.
    if (dq > dr && dq > dc)
        rq = -rr - rc;
    else if (dr > dc)
        rr = -rq - rc;
    return HexPair{static_cast<std::int64_t>(rq), static_cast<std::int64_t>(rr)};
}

}  // namespace Extensions::Engine::detail
