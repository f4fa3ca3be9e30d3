#pragma once

#include "platform/engine/Attribute.h"

namespace Extensions::Attributes {

// The editor accepts only positive numbers in the field, zero too unless told otherwise.
class PositiveAttribute : public ::Engine::PropertyAttribute {
public:
    PositiveAttribute() : PositiveAttribute(true) {}
    explicit PositiveAttribute(bool allowZero_) : allowZero(allowZero_) {}

    bool AllowZero() const { return allowZero; }

private:
    bool allowZero;
};

}  // namespace Extensions::Attributes
