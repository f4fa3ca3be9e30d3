/*
 * Edits and queries scene nodes: their children, position, rotation and scale. The axis operations
 * copy a whole vector out of the node, change the component that AxisOf points to, and write the
 * vector back, in local or world space as asked. An axis value outside the enum makes AxisOf
 * return null or UnitVector return false, and the callers then leave the node untouched.
 */
#include "foundation/engine/TransformExtensions.h"

#include <cmath>

#include "platform/engine/Application.h"

namespace Extensions::Engine {

using ::Engine::Quaternion;
using ::Engine::Space;
using ::Engine::Transform;
using ::Engine::Vector3;

namespace {

// The pointer aims into the caller's own vector, so writing through it changes nothing on the node
// until that vector is assigned back.
float* AxisOf(Vector3& v, TransformAxis axis) {
    switch (axis) {
        case TransformAxis::X:
            return &v.x;
        case TransformAxis::Y:
            return &v.y;
        case TransformAxis::Z:
            return &v.z;
    }
    return nullptr;
}

// On false, `out` is left as it was, so callers must test the result before using it.
bool UnitVector(TransformAxis axis, Vector3& out) {
    switch (axis) {
        case TransformAxis::X:
            out = Vector3::Right();
            return true;
        case TransformAxis::Y:
            out = Vector3::Up();
            return true;
        case TransformAxis::Z:
            out = Vector3::Forward();
            return true;
    }
    return false;
}

void SetPosition(Transform& t, TransformAxis axis, float value, Space space) {
    Vector3 p = space == Space::Self ? t.localPosition : t.position();
    float* component = AxisOf(p, axis);
    if (component == nullptr)
        return;
    *component = value;
    // The write must go to the same space the vector was read from; otherwise the two components
    // not being set would be carried from one space into the other.
    if (space == Space::Self)
        t.localPosition = p;
    else
        t.SetPosition(p);
}

}  // namespace

void DestroyChildren(Transform& t) {
    for (int i = t.childCount() - 1; i >= 0; --i)
        ::Engine::Destroy(&t.GetChild(i)->gameObject());
}

void DestroyChildrenImmediate(Transform& t) {
    // The pointers are collected first because immediate destruction changes the child list, and
    // walking it by index meanwhile would skip children.
    std::vector<Transform*> children = GetChildren(t);
    for (Transform* child : children)
        ::Engine::DestroyImmediate(&child->gameObject());
}

Transform* FirstChild(const Transform& t) {
    return t.childCount() > 0 ? t.GetChild(0) : nullptr;
}

Transform* LastChild(const Transform& t) {
    return t.childCount() > 0 ? t.GetChild(t.childCount() - 1) : nullptr;
}

Transform* ChildAt(const Transform& t, std::int32_t index) {
    return index >= 0 && index < t.childCount() ? t.GetChild(index) : nullptr;
}

Transform* RandomChild(const Transform& t) {
    if (t.childCount() == 0)
        return nullptr;
    // Passing the count as the upper bound relies on Range leaving that bound out: with 3 children
    // the index must be 0, 1 or 2.
    return t.GetChild(::Engine::Random::Range(0, t.childCount()));
}

std::vector<Transform*> GetChildren(const Transform& t) {
    std::vector<Transform*> out;
    out.reserve(static_cast<std::size_t>(t.childCount()));
    for (int i = 0; i < t.childCount(); ++i)
        out.push_back(t.GetChild(i));
    return out;
}

void Reset(Transform& t) {
    t.localPosition = Vector3::Zero();
    t.localRotation = Quaternion::Identity();
    t.localScale = Vector3::One();
}

void FlipScaleByAxis(Transform& t, TransformAxis axis) {
    Vector3 scale = t.localScale;
    if (float* component = AxisOf(scale, axis)) {
        *component = -*component;
        t.localScale = scale;
    }
}

// Taking the absolute value first makes repeated calls harmless: a scale of -2 stays -2 when
// flipped and becomes 2 when not. FlipScaleByAxis, by contrast, toggles the sign on each call.
void SetScaleFlipByAxis(Transform& t, TransformAxis axis, bool flipped) {
    Vector3 scale = t.localScale;
    if (float* component = AxisOf(scale, axis)) {
        *component = flipped ? -std::fabs(*component) : std::fabs(*component);
        t.localScale = scale;
    }
}

void SetPositionX(Transform& t, float value, Space space) {
    SetPosition(t, TransformAxis::X, value, space);
}
void SetPositionY(Transform& t, float value, Space space) {
    SetPosition(t, TransformAxis::Y, value, space);
}
void SetPositionZ(Transform& t, float value, Space space) {
    SetPosition(t, TransformAxis::Z, value, space);
}

void TranslateByAxis(Transform& t, TransformAxis axis, float value, Space space) {
    Vector3 p = space == Space::Self ? t.localPosition : t.position();
    float* component = AxisOf(p, axis);
    if (component == nullptr)
        return;
    // SetPosition reads the position again and replaces this one component with the sum, so 3
    // moved by 2 becomes 5.
    SetPosition(t, axis, *component + value, space);
}

void RotateByAxis(Transform& t, TransformAxis axis, float angle) {
    Vector3 unit;
    if (!UnitVector(axis, unit))
        return;
    // The turn is the right-hand factor, which applies it about the node's own axis even though
    // the world rotation is being set. Swapping the factors would turn the node about the world
    // axis.
    t.SetRotation(t.rotation() * Quaternion::AngleAxis(angle, unit));
}

void RotateByAxis(Transform& t, TransformAxis axis, float angle, Space space) {
    if (space != Space::Self) {
        RotateByAxis(t, axis, angle);
        return;
    }
    Vector3 unit;
    if (UnitVector(axis, unit))
        t.Rotate(unit, angle, Space::Self);
}

void SetRotationEulerByAxis(Transform& t, TransformAxis axis, float value, Space space) {
    // All three angles are read and the rotation is rebuilt from them, so (10, 20, 30) with Z set
    // to 90 becomes (10, 20, 90). The two kept angles are those eulerAngles() reports, which need
    // not be the ones the rotation was first built from.
    Vector3 euler = (space == Space::Self ? t.localRotation : t.rotation()).eulerAngles();
    float* component = AxisOf(euler, axis);
    if (component == nullptr)
        return;
    *component = value;
    if (space == Space::Self)
        t.localRotation = Quaternion::Euler(euler);
    else
        t.SetRotation(Quaternion::Euler(euler));
}

void SetRotationEulerZ(Transform& t, float value, Space space) {
    SetRotationEulerByAxis(t, TransformAxis::Z, value, space);
}

}  // namespace Extensions::Engine
