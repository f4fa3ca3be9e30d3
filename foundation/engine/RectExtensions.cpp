/*
 * Derives new rectangles from a given one by slicing, moving, stretching or resizing, and leaves
 * the input unchanged. Functions that move single edges compute four edge positions and let
 * FromEdges turn them back into position and size, while the scaling and resizing ones adjust a
 * copy. The divide functions check the count, then build their strips through the range functions.
 */
#include "foundation/engine/RectExtensions.h"

#include <algorithm>

#include "foundation/Exceptions.h"

namespace Extensions::Engine {

using ::Engine::Rect;

namespace {

// Sizes are plain differences, so a maximum below its minimum gives a negative size: x edges 8 and
// 5 become x 8 and width -3.
Rect FromEdges(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

// Has to run before the count serves as a divisor and, cast to an unsigned type, as a reserve
// size.
void CheckCount(std::int32_t rectCount) {
    if (rectCount <= 0)
        throw ArgumentException("Cannot divide a rect into zero or negative parts.", "rectCount");
}

}  // namespace

std::vector<Rect> DivideHorizontal(const Rect& rect, std::int32_t rectCount) {
    CheckCount(rectCount);
    const float part = 1.0f / static_cast<float>(rectCount);
    std::vector<Rect> out;
    out.reserve(static_cast<std::size_t>(rectCount));
    // Strip i ends at the same computed fraction where strip i + 1 starts. With x 10, width 80 and
    // 4 parts, the strips start at 10, 30, 50 and 70, each 20 wide.
    for (std::int32_t i = 0; i < rectCount; ++i)
        out.push_back(
            HorizontalRange(rect, part * static_cast<float>(i), part * static_cast<float>(i + 1)));
    return out;
}

std::vector<Rect> DivideVertical(const Rect& rect, std::int32_t rectCount) {
    CheckCount(rectCount);
    const float part = 1.0f / static_cast<float>(rectCount);
    std::vector<Rect> out;
    out.reserve(static_cast<std::size_t>(rectCount));
    for (std::int32_t i = 0; i < rectCount; ++i)
        out.push_back(
            VerticalRange(rect, part * static_cast<float>(i), part * static_cast<float>(i + 1)));
    return out;
}

Rect HorizontalRange(const Rect& rect, float leftBorderRange, float rightBorderRange) {
    return FromEdges(
        rect.xMin() + rect.width * std::min(leftBorderRange, rightBorderRange), rect.yMin(),
        rect.xMin() + rect.width * std::max(leftBorderRange, rightBorderRange), rect.yMax());
}

Rect VerticalRange(const Rect& rect, float lowerBorderRange, float upperBorderRange) {
    return FromEdges(
        rect.xMin(), rect.yMin() + rect.height * std::min(lowerBorderRange, upperBorderRange),
        rect.xMax(), rect.yMin() + rect.height * std::max(lowerBorderRange, upperBorderRange));
}

Rect OffsetX(const Rect& rect, float amount) {
    return {rect.x + amount, rect.y, rect.width, rect.height};
}

Rect OffsetY(const Rect& rect, float amount) {
    return {rect.x, rect.y + amount, rect.width, rect.height};
}

// A positive amount narrows the rect here but widens it in OffsetRight: x 10, width 100 and amount
// 15 give x 25 and width 85.
Rect OffsetLeft(const Rect& rect, float amount) {
    return FromEdges(rect.xMin() + amount, rect.yMin(), rect.xMax(), rect.yMax());
}

Rect OffsetRight(const Rect& rect, float amount) {
    return FromEdges(rect.xMin(), rect.yMin(), rect.xMax() + amount, rect.yMax());
}

Rect OffsetTop(const Rect& rect, float amount) {
    return FromEdges(rect.xMin(), rect.yMin() + amount, rect.xMax(), rect.yMax());
}

Rect OffsetBottom(const Rect& rect, float amount) {
    return FromEdges(rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax() + amount);
}

// With invertPivot, x moves by the width that was lost: x 10, width 100 and factor 0.25 give x 85
// and width 25, so the right edge stays at 110.
Rect ScaleWidth(const Rect& rect, float factor, bool invertPivot) {
    Rect out = rect;
    out.width = rect.width * factor;
    if (invertPivot)
        out.x += (1 - factor) * rect.width;
    return out;
}

Rect ScaleHeight(const Rect& rect, float factor, bool invertPivot) {
    Rect out = rect;
    out.height = rect.height * factor;
    if (invertPivot)
        out.y += (1 - factor) * rect.height;
    return out;
}

Rect WithSetWidth(const Rect& rect, float width, bool invertPivot) {
    Rect out = rect;
    out.width = width;
    if (invertPivot)
        out.x += rect.width - width;
    return out;
}

Rect WithSetHeight(const Rect& rect, float height, bool invertPivot) {
    Rect out = rect;
    out.height = height;
    if (invertPivot)
        out.y += rect.height - height;
    return out;
}

Rect Expand(const Rect& rect, float amount) {
    return FromEdges(rect.xMin() - amount, rect.yMin() - amount, rect.xMax() + amount,
                     rect.yMax() + amount);
}

// Each side moves by the full amount, so both sizes drop by twice that: width 10 shrunk by 6
// becomes -2.
Rect Shrink(const Rect& rect, float amount) {
    return FromEdges(rect.xMin() + amount, rect.yMin() + amount, rect.xMax() - amount,
                     rect.yMax() - amount);
}

}  // namespace Extensions::Engine
