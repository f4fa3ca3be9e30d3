#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/system/StringExtensions.h"

// Decoding of byte arrays into text. Bytes that do not form a character of the encoding (a
// byte above 127 in ASCII, a broken UTF-8 sequence, a lone UTF-16 surrogate or a trailing odd
// byte) are decoded as U+FFFD.
namespace Extensions::System {

// UTF-16 little-endian.
std::string ToString(std::span<const std::uint8_t> array);
// Any value other than the three encodings throws InvalidOperationException.
std::string ToString(std::span<const std::uint8_t> array, EncodingTypes encoding);

}  // namespace Extensions::System
