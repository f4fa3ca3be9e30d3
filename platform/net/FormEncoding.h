#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Net {

struct FormField {
    std::string name;
    std::string value;
};

// Percent-encodes for an application/x-www-form-urlencoded body: letters, digits and "*-._"
// stay, a space becomes "+", every other byte becomes %XX (upper-case hex).
std::string UrlEncode(std::string_view text);

// "name=value&name=value", names and values encoded, in the given order.
std::string EncodeForm(const std::vector<FormField>& fields);

}  // namespace Engine::Net
