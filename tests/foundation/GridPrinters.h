#pragma once

#include <ostream>

#include "foundation/engine/Point2D.h"
#include "foundation/grids/HexPoint2D.h"

// Lets failing grid tests show points as text.
namespace Extensions::Engine {

inline void PrintTo(const Point2D& p, std::ostream* os) {
    *os << p.ToString();
}
inline void PrintTo(const HexPoint2D& p, std::ostream* os) {
    *os << p.ToString();
}

}  // namespace Extensions::Engine
