#pragma once

#include "platform/engine/Object.h"

namespace Engine {

// The rectangle of a UI object, placed by anchors inside its parent's rectangle. It sits beside
// the object's transform as a component of its own.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // The anchored position with the depth of the object's local position.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);

    // The rectangle in the object's own space (origin at the pivot).
    Rect rect() const;
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors stretched over the whole parent with no margin.
    void Stretch();

    // The parent's rectangle size; the screen's for a root or a parent without a rectangle.
    Vector2 ParentSize() const;
};

}  // namespace Engine
