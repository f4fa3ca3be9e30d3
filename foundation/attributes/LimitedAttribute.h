#pragma once

#include "platform/engine/Attribute.h"

namespace Extensions::Attributes {

// The editor's input for the field is bounded by min and max.
class LimitedAttribute : public ::Engine::PropertyAttribute {
public:
    LimitedAttribute(float min_, float max_) : min(min_), max(max_) {}

    float Min() const { return min; }
    float Max() const { return max; }

private:
    float min;
    float max;
};

}  // namespace Extensions::Attributes
