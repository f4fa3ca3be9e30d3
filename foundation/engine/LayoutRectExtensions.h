/*
 * Edits a rectangle held as anchors, pivot, position and size difference. OffsetMin and OffsetMax
 * compute the corners from the last three; SetOffsetMin and SetOffsetMax turn a wanted corner back
 * into position and size difference, and the margin setters are built on them. The anchor,
 * position and size setters write their own fields and adjust nothing else.
 */
#pragma once

#include <concepts>

#include "platform/engine/Math.h"

// Setters of one part of a UI element's anchored layout rectangle. The offsets are those of the
// element's corners from its anchored area, derived from its position, size difference and pivot.
namespace Extensions::Engine {

// Only reading is checked here; for the setters to compile, the four fields other than the pivot
// must also accept a Vector2.
template <typename R>
concept LayoutRect = requires(R& rt) {
    { rt.anchorMin } -> std::convertible_to<::Engine::Vector2>;
    { rt.anchorMax } -> std::convertible_to<::Engine::Vector2>;
    { rt.pivot } -> std::convertible_to<::Engine::Vector2>;
    { rt.anchoredPosition } -> std::convertible_to<::Engine::Vector2>;
    { rt.sizeDelta } -> std::convertible_to<::Engine::Vector2>;
};

template <LayoutRect R>
::Engine::Vector2 OffsetMin(const R& rt) {
    // With position 10, size difference 100 and pivot 0.5 on one axis, the lower offset is -40 and
    // the upper one 60.
    return {rt.anchoredPosition.x - rt.sizeDelta.x * rt.pivot.x,
            rt.anchoredPosition.y - rt.sizeDelta.y * rt.pivot.y};
}

template <LayoutRect R>
::Engine::Vector2 OffsetMax(const R& rt) {
    return {rt.anchoredPosition.x + rt.sizeDelta.x * (1 - rt.pivot.x),
            rt.anchoredPosition.y + rt.sizeDelta.y * (1 - rt.pivot.y)};
}

// Moves the lower-left corner and keeps the upper-right one.
template <LayoutRect R>
void SetOffsetMin(R& rt, ::Engine::Vector2 value) {
    // Taken before any write, as OffsetMin depends on both fields changed below. Going from -40 to
    // -20 in that example moves by 20: the size difference drops to 80, the position rises by half
    // of 20 to 20, and the upper offset stays 20 + 40 = 60.
    const ::Engine::Vector2 move = value - OffsetMin(rt);
    rt.sizeDelta = rt.sizeDelta - move;
    rt.anchoredPosition = rt.anchoredPosition +
                          ::Engine::Vector2{move.x * (1 - rt.pivot.x), move.y * (1 - rt.pivot.y)};
}

// Moves the upper-right corner and keeps the lower-left one.
template <LayoutRect R>
void SetOffsetMax(R& rt, ::Engine::Vector2 value) {
    const ::Engine::Vector2 move = value - OffsetMax(rt);
    // The size difference grows by the move and the position follows by the pivot's share of it,
    // which cancels out at the lower-left corner.
    rt.sizeDelta = rt.sizeDelta + move;
    rt.anchoredPosition =
        rt.anchoredPosition + ::Engine::Vector2{move.x * rt.pivot.x, move.y * rt.pivot.y};
}

template <LayoutRect R>
void SetAnchorX(R& rt, float anchorMinX, float anchorMaxX) {
    rt.anchorMin = ::Engine::Vector2{anchorMinX, rt.anchorMin.y};
    rt.anchorMax = ::Engine::Vector2{anchorMaxX, rt.anchorMax.y};
}

template <LayoutRect R>
void SetAnchorX(R& rt, float anchorX) {
    SetAnchorX(rt, anchorX, anchorX);
}

template <LayoutRect R>
void SetAnchorY(R& rt, float anchorMinY, float anchorMaxY) {
    rt.anchorMin = ::Engine::Vector2{rt.anchorMin.x, anchorMinY};
    rt.anchorMax = ::Engine::Vector2{rt.anchorMax.x, anchorMaxY};
}

template <LayoutRect R>
void SetAnchorY(R& rt, float anchorY) {
    SetAnchorY(rt, anchorY, anchorY);
}

template <LayoutRect R>
void SetAllMargins(R& rt, float margin) {
    // Each call keeps the corner set by the other, so their order does not matter.
    SetOffsetMin(rt, {margin, margin});
    SetOffsetMax(rt, {-margin, -margin});
}

template <LayoutRect R>
void SetLeftMargin(R& rt, float left) {
    SetOffsetMin(rt, {left, OffsetMin(rt).y});
}

template <LayoutRect R>
void SetBottomMargin(R& rt, float bottom) {
    SetOffsetMin(rt, {OffsetMin(rt).x, bottom});
}

template <LayoutRect R>
void SetRightMargin(R& rt, float right) {
    // Margins count inwards, and inwards from the right edge is negative: a margin of 8 is an
    // offset of -8.
    SetOffsetMax(rt, {-right, OffsetMax(rt).y});
}

template <LayoutRect R>
void SetTopMargin(R& rt, float top) {
    SetOffsetMax(rt, {OffsetMax(rt).x, -top});
}

template <LayoutRect R>
void SetPosX(R& rt, float posX) {
    rt.anchoredPosition = ::Engine::Vector2{posX, rt.anchoredPosition.y};
}

template <LayoutRect R>
void SetPosY(R& rt, float posY) {
    rt.anchoredPosition = ::Engine::Vector2{rt.anchoredPosition.x, posY};
}

template <LayoutRect R>
void SetWidth(R& rt, float width) {
    // The size difference is added to the width of the anchored area, so this is the full width
    // only when both x anchors are equal.
    rt.sizeDelta = ::Engine::Vector2{width, rt.sizeDelta.y};
}

template <LayoutRect R>
void SetHeight(R& rt, float height) {
    rt.sizeDelta = ::Engine::Vector2{rt.sizeDelta.x, height};
}

}  // namespace Extensions::Engine
