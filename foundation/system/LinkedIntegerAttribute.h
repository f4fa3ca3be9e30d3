#pragma once

#include <cstdint>

#include "platform/engine/Attribute.h"

namespace Extensions::System {

// Links the member it annotates to an integer.
class LinkedIntegerAttribute : public ::Engine::Attribute {
public:
    explicit LinkedIntegerAttribute(std::int32_t value_) : value(value_) {}

    std::int32_t Value() const { return value; }

private:
    std::int32_t value;
};

}  // namespace Extensions::System
