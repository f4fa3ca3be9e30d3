#pragma once

#include <string>
#include <utility>

#include "platform/engine/Attribute.h"

namespace Extensions::Attributes {

// The editor shows the message as a warning while the field is empty.
class WarningIfNullAttribute : public ::Engine::PropertyAttribute {
public:
    explicit WarningIfNullAttribute(std::string warningMessage_)
        : warningMessage(std::move(warningMessage_)) {}

    const std::string& WarningMessage() const { return warningMessage; }

private:
    std::string warningMessage;
};

}  // namespace Extensions::Attributes
