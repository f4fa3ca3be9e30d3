/*
 * Compares a hex point with a type-erased value and formats it as text.
 */
#include "foundation/grids/HexPoint2D.h"

#include <fmt/format.h>

namespace Extensions::Engine {

bool HexPoint2D::Equals(const std::any& other) const {
    // The pointer form yields null on another type instead of throwing.
    const auto* p = std::any_cast<HexPoint2D>(&other);
    return p != nullptr && *p == *this;
}

std::string HexPoint2D::ToString() const {
    return fmt::format("{{X: {0}, Y: {1}, Z: {2}}}", x, y, Z());
}

}  // namespace Extensions::Engine
