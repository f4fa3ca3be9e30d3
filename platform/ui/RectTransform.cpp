/*
 * Derives a rectangle's size from its anchors, its size delta and its parent's size. Nothing is
 * cached: a size query climbs the parents until one has no rectangle, where the screen size stands
 * in, so changes higher up take effect on the next query.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Application.h"

namespace Engine {

Vector2 RectTransform::ParentSize() const {
    if (Transform* parent = transform().parent())
        if (auto* rt = parent->gameObject().GetComponent<RectTransform>()) {
            Rect r = rt->rect();
            return {r.width, r.height};
        }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition.x, anchoredPosition.y, transform().localPosition.z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    anchoredPosition = {value.x, value.y};
    transform().localPosition.z = value.z;
}

Rect RectTransform::rect() const {
    const Vector2 parent = ParentSize();
    // Anchors 0 to 1 in a parent 800 wide with a sizeDelta of -20 give 780.
    const float w = sizeDelta.x + (anchorMax.x - anchorMin.x) * parent.x;
    const float h = sizeDelta.y + (anchorMax.y - anchorMin.y) * parent.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parent = ParentSize();
    // Solves the sum in rect() for sizeDelta: a width of 300 there stores -500.
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.x;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.y;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace Engine
