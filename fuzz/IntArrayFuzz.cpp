// Parses arbitrary text into integers: the first byte picks the separator's length, the bytes
// after it are the separator, the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "foundation/system/StringExtensions.h"

using namespace Extensions::System;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t separatorLength = std::min<std::size_t>(data[0] % 4, size - 1);
    const std::string_view separator = input.substr(1, separatorLength);
    const std::string_view text = input.substr(1 + separatorLength);

    const auto numbers = ToIntArray(text, separator, -7);

    std::size_t parts = 1;
    if (!separator.empty()) {
        for (std::size_t at = text.find(separator); at != std::string_view::npos;
             at = text.find(separator, at + separator.size()))
            ++parts;
    }
    if (numbers.size() != parts)
        std::abort();

    // Whatever parses, parses the same whatever the fallback, and reads back from its own text.
    const std::int32_t a = ToInt(text, 1);
    const std::int32_t b = ToInt(text, 2);
    if (IsInt(text) != (a == b))
        std::abort();
    if (IsInt(text) && ToInt(fmt::format("{}", a), 3) != a)
        std::abort();
    (void)ToLong(text, 0);
    (void)ToFloat(text, 0.0f);
    (void)ToDouble(text, 0.0);
    return 0;
}
