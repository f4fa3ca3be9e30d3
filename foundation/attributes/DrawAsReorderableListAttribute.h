#pragma once

#include <string>
#include <utility>

#include "platform/engine/Attribute.h"

namespace Extensions::Attributes {

// The editor shows the named list property as a list whose items can be dragged into order.
class DrawAsReorderableListAttribute : public ::Engine::PropertyAttribute {
public:
    explicit DrawAsReorderableListAttribute(std::string serializedPropertyName_)
        : serializedPropertyName(std::move(serializedPropertyName_)) {}

    const std::string& SerializedPropertyName() const { return serializedPropertyName; }

private:
    std::string serializedPropertyName;
};

}  // namespace Extensions::Attributes
