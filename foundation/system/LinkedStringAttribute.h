#pragma once

#include <string>
#include <utility>

#include "platform/engine/Attribute.h"

namespace Extensions::System {

// Links the member it annotates to a text.
class LinkedStringAttribute : public ::Engine::Attribute {
public:
    explicit LinkedStringAttribute(std::string value_) : value(std::move(value_)) {}

    const std::string& Value() const { return value; }

private:
    std::string value;
};

}  // namespace Extensions::System
