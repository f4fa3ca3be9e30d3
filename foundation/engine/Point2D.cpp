/*
 * Compares a point with a value of any type, using the pointer form of any_cast, which gives null
 * on another type instead of throwing, and formats it as text.
 */
#include "foundation/engine/Point2D.h"

#include <fmt/format.h>

namespace Extensions::Engine {

bool Point2D::Equals(const std::any& other) const {
    const auto* p = std::any_cast<Point2D>(&other);
    return p != nullptr && *p == *this;
}

std::string Point2D::ToString() const {
    return fmt::format("[X: {0}, Y: {1}]", x, y);
}

}  // namespace Extensions::Engine
