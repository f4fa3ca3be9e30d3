#pragma once

#include "platform/engine/Attribute.h"

namespace Extensions::Attributes {

// Bounds for the editor's input of a float range field.
class FloatRangeBoundsAttribute : public ::Engine::PropertyAttribute {
public:
    FloatRangeBoundsAttribute(float min_, float max_) : min(min_), max(max_) {}

    float Min() const { return min; }
    float Max() const { return max; }

private:
    float min;
    float max;
};

}  // namespace Extensions::Attributes
