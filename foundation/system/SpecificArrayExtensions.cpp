/*
 * Turns byte arrays in ASCII, UTF-8 or UTF-16 into UTF-8 text. The public overloads choose a
 * decoder, and each decoder appends code points one by one through Unicode::Append, substituting
 * kReplacement or the decoder's own result for malformed input instead of failing.
 */
#include "foundation/system/SpecificArrayExtensions.h"

#include <string_view>

#include "foundation/Exceptions.h"
#include "foundation/system/Unicode.h"

namespace Extensions::System {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::string DecodeAscii(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::uint8_t b : bytes)
        Unicode::Append(out, b < 0x80 ? b : kReplacement);
    return out;
}

// Decoding and encoding again, rather than copying the bytes, is what replaces broken sequences.
// The position advances by the length that DecodeAt reports.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    const std::string_view s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const Unicode::CodePoint cp = Unicode::DecodeAt(s, pos);
        Unicode::Append(out, cp.value);
        pos += cp.length;
    }
    return out;
}

std::string DecodeUtf16(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Halving drops a trailing odd byte from the loop; it is accounted for after it.
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t i) -> char32_t {
        return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The extra increment skips the low half.
                Unicode::Append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A high surrogate without its partner is replaced alone, and the unit after it is still
        // read in its own right.
        Unicode::Append(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
    }
    if (bytes.size() % 2 != 0)
        Unicode::Append(out, kReplacement);
    return out;
}

}  // namespace

std::string ToString(std::span<const std::uint8_t> array) {
    return DecodeUtf16(array);
}

std::string ToString(std::span<const std::uint8_t> array, EncodingTypes encoding) {
    switch (encoding) {
        case EncodingTypes::ASCII:
            return DecodeAscii(array);
        case EncodingTypes::UTF8:
            return DecodeUtf8(array);
        case EncodingTypes::UTF16:
            return DecodeUtf16(array);
    }
    // Reached when an integer outside the named values was cast to the enumeration.
    throw InvalidOperationException("The encoding type is not valid.");
}

}  // namespace Extensions::System
