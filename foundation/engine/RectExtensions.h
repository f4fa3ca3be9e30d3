#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

// Rectangles derived from a rectangle, the rectangle first. The top edge is yMin. Results built
// from edges are not reordered, so a width or height may come out negative.
namespace Extensions::Engine {

// Throws ArgumentException (parameter "rectCount") for a count of 0 or less.
std::vector<::Engine::Rect> DivideHorizontal(const ::Engine::Rect& rect, std::int32_t rectCount);
std::vector<::Engine::Rect> DivideVertical(const ::Engine::Rect& rect, std::int32_t rectCount);
// The full-height strip between two fractions of the width, in either order, not clamped.
::Engine::Rect HorizontalRange(const ::Engine::Rect& rect, float leftBorderRange,
                               float rightBorderRange);
::Engine::Rect VerticalRange(const ::Engine::Rect& rect, float lowerBorderRange,
                             float upperBorderRange);

::Engine::Rect OffsetX(const ::Engine::Rect& rect, float amount);
::Engine::Rect OffsetY(const ::Engine::Rect& rect, float amount);
// Each moves one edge and keeps the other three.
::Engine::Rect OffsetLeft(const ::Engine::Rect& rect, float amount);
::Engine::Rect OffsetRight(const ::Engine::Rect& rect, float amount);
::Engine::Rect OffsetTop(const ::Engine::Rect& rect, float amount);
::Engine::Rect OffsetBottom(const ::Engine::Rect& rect, float amount);

// invertPivot keeps the far edge (xMax, yMax) in place instead of the near one.
::Engine::Rect ScaleWidth(const ::Engine::Rect& rect, float factor, bool invertPivot = false);
::Engine::Rect ScaleHeight(const ::Engine::Rect& rect, float factor, bool invertPivot = false);
::Engine::Rect WithSetWidth(const ::Engine::Rect& rect, float width, bool invertPivot = false);
::Engine::Rect WithSetHeight(const ::Engine::Rect& rect, float height, bool invertPivot = false);

::Engine::Rect Expand(const ::Engine::Rect& rect, float amount);
::Engine::Rect Shrink(const ::Engine::Rect& rect, float amount);

}  // namespace Extensions::Engine
