#pragma once

#include <concepts>
#include <cstdint>
#include <string>

// Operations on booleans, the value first. Each takes exactly a bool, so that a text or a
// number never reaches them through a conversion (ToInt("12") stays the text parser).
namespace Extensions::System {

template <std::same_as<bool> Bool>
bool Toggled(Bool b) {
    return !b;
}
template <std::same_as<bool> Bool>
std::string ToCustomString(Bool b, const std::string& trueText, const std::string& falseText) {
    return b ? trueText : falseText;
}
template <std::same_as<bool> Bool, typename T>
T Map(Bool b, T trueValue, T falseValue) {
    return b ? trueValue : falseValue;
}
template <std::same_as<bool> Bool>
float ToFloat(Bool b) {
    return b ? 1.0f : 0.0f;
}
template <std::same_as<bool> Bool>
std::int32_t ToInt(Bool b) {
    return b ? 1 : 0;
}

}  // namespace Extensions::System
