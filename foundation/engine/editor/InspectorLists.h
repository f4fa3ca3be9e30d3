/*
 * Gives each common element type its own named list class on top of InspectorList. Storage, checks
 * and iteration all come from the base template; these classes add only constructors.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "foundation/engine/editor/InspectorList.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

// The editor-visible lists of the plain element types.
namespace Extensions::Engine::EditorUtilities {

class IntList : public InspectorList<std::int32_t> {
public:
    IntList() = default;
};

class FloatList : public InspectorList<float> {
public:
    FloatList() = default;
};

class StringList : public InspectorList<std::string> {
public:
    StringList() = default;
};

// References to any engine object; a destroyed one reads as empty.
class ObjectList : public InspectorList<::Engine::Ref<::Engine::Trackable>> {
public:
    ObjectList() = default;
};

class ColorList : public InspectorList<::Engine::Color> {
public:
    ColorList() = default;
    // Base constructors are not inherited, so this one forwards the initializer list to allow a
    // brace-filled color list. Declaring it also suppresses the implicit default constructor,
    // which is why that one is spelled out above.
    ColorList(std::initializer_list<::Engine::Color> initial) : InspectorList(initial) {}
};

class Vector2List : public InspectorList<::Engine::Vector2> {
public:
    Vector2List() = default;
};

class Vector3List : public InspectorList<::Engine::Vector3> {
public:
    Vector3List() = default;
};

class Vector4List : public InspectorList<::Engine::Vector4> {
public:
    Vector4List() = default;
};

}  // namespace Extensions::Engine::EditorUtilities
