#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

// Operations on scene nodes. Inside this namespace the engine is spelled `::Engine`.
namespace Extensions::Engine {

// Any other value makes the axis operations do nothing.
enum class TransformAxis { X = 0, Y = 1, Z = 2 };

// Greater than 0: the first belongs after the second.
template <typename T>
using SortingFunction = std::function<std::int32_t(T*, T*)>;

// Asks for every child's object to be destroyed at the end of the frame, the last child first;
// until then the children are still there and still counted.
void DestroyChildren(::Engine::Transform& t);
// Destroys every child's object at once, in child order.
void DestroyChildrenImmediate(::Engine::Transform& t);

// The component T of each child, in child order; children without one are skipped.
template <typename T>
std::vector<T*> ChildrenAsComponents(const ::Engine::Transform& t) {
    std::vector<T*> out;
    for (int i = 0; i < t.childCount(); ++i)
        if (T* c = t.GetChild(i)->gameObject().template GetComponent<T>())
            out.push_back(c);
    return out;
}

// nullptr when there is no such child.
::Engine::Transform* FirstChild(const ::Engine::Transform& t);
::Engine::Transform* LastChild(const ::Engine::Transform& t);
::Engine::Transform* ChildAt(const ::Engine::Transform& t, std::int32_t index);
// A child drawn with the engine's own random range; nullptr without children.
::Engine::Transform* RandomChild(const ::Engine::Transform& t);
std::vector<::Engine::Transform*> GetChildren(const ::Engine::Transform& t);

// The component T of that child; nullptr when the child is missing or carries none.
template <typename T>
T* FirstChild(const ::Engine::Transform& t) {
    ::Engine::Transform* child = FirstChild(t);
    return child != nullptr ? child->gameObject().template GetComponent<T>() : nullptr;
}
template <typename T>
T* LastChild(const ::Engine::Transform& t) {
    ::Engine::Transform* child = LastChild(t);
    return child != nullptr ? child->gameObject().template GetComponent<T>() : nullptr;
}
template <typename T>
T* ChildAt(const ::Engine::Transform& t, std::int32_t index) {
    ::Engine::Transform* child = ChildAt(t, index);
    return child != nullptr ? child->gameObject().template GetComponent<T>() : nullptr;
}

// Orders the children carrying a T by `sortingFunction` (a stable exchange sort, at most
// n + 10 passes) and gives them the sibling positions 0, 1, 2, ... in that order.
template <typename T>
void SortChildren(::Engine::Transform& t, SortingFunction<T> sortingFunction) {
    std::vector<T*> items = ChildrenAsComponents<T>(t);
    const std::size_t n = items.size();
    if (n < 2)
        return;
    for (std::size_t pass = 0; pass < n + 10; ++pass) {
        bool exchanged = false;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (sortingFunction(items[i], items[i + 1]) > 0) {
                std::swap(items[i], items[i + 1]);
                exchanged = true;
            }
        }
        if (!exchanged)
            break;
    }
    for (std::size_t i = 0; i < n; ++i)
        items[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

// Local position zero, no local rotation, local scale one.
void Reset(::Engine::Transform& t);
void FlipScaleByAxis(::Engine::Transform& t, TransformAxis axis);
// The axis's local scale made positive, or negative when `flipped`.
void SetScaleFlipByAxis(::Engine::Transform& t, TransformAxis axis, bool flipped);

// One component of the world position, or of the local position in the node's own space.
void SetPositionX(::Engine::Transform& t, float value,
                  ::Engine::Space space = ::Engine::Space::World);
void SetPositionY(::Engine::Transform& t, float value,
                  ::Engine::Space space = ::Engine::Space::World);
void SetPositionZ(::Engine::Transform& t, float value,
                  ::Engine::Space space = ::Engine::Space::World);
void TranslateByAxis(::Engine::Transform& t, TransformAxis axis, float value,
                     ::Engine::Space space);

// Turns the node `angle` degrees about its own axis (world rotation times the axis turn).
void RotateByAxis(::Engine::Transform& t, TransformAxis axis, float angle);
// In its own space through the engine's rotate; in world space as the form above.
void RotateByAxis(::Engine::Transform& t, TransformAxis axis, float angle, ::Engine::Space space);
// Replaces one Euler angle of the world (or local) rotation.
void SetRotationEulerByAxis(::Engine::Transform& t, TransformAxis axis, float value,
                            ::Engine::Space space);
void SetRotationEulerZ(::Engine::Transform& t, float value,
                       ::Engine::Space space = ::Engine::Space::World);

}  // namespace Extensions::Engine
