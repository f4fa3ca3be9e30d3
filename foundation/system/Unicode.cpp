/*
 * Decodes, encodes and classifies UTF-8 text one code point at a time. DecodeAt is the base of the
 * text functions: each walks by the length it returns, which is at least 1 even for invalid bytes,
 * so the walks always advance. Case mapping decodes a code point, maps it and encodes it again
 * only if it changed. ASCII letters are mapped here, and other code points go through ICU.
 */
#include "foundation/system/Unicode.h"

#include <unicode/uchar.h>

namespace Extensions::System::Unicode {

// The lead byte gives the length and the top bits, and each continuation byte adds six more. E2 82
// AC starts as 2, becomes 0x82, then 0x20AC. A failure consumes only the lead byte, so decoding
// resumes at the very next one.
CodePoint DecodeAt(std::string_view s, std::size_t pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80)
        return {b0, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        value = b0 & 0x1F;
        minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        value = b0 & 0x0F;
        minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        value = b0 & 0x07;
        minimum = 0x10000;
    } else {
        // Stray continuation bytes land here, as do C0, C1 and F5 to FF, which cannot start a
        // valid sequence.
        return {0xFFFD, 1};
    }
    // Must come before the loop, which reads up to length bytes from pos.
    if (pos + length > s.size())
        return {0xFFFD, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80)
            return {0xFFFD, 1};
        value = (value << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the Unicode limit. E0 80 80, for example,
    // decodes to 0, below the three-byte minimum of 0x800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {0xFFFD, 1};
    return {value, length};
}

// The inverse of the decoding: U+20AC is written as E2 82 AC.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t CodePointCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < s.size(); pos += DecodeAt(s, pos).length)
        ++count;
    return count;
}

std::size_t OffsetOfCodePoint(std::string_view s, std::size_t n) {
    std::size_t pos = 0;
    // The size test stops the walk at the end of the text, so DecodeAt never gets a position past
    // it.
    for (std::size_t i = 0; i < n && pos < s.size(); ++i)
        pos += DecodeAt(s, pos).length;
    return pos;
}

char32_t ToUpper(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

char32_t ToLower(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

namespace {

template <typename Map>
std::string MapText(std::string_view s, Map map) {
    std::string out;
    // Only a first estimate, since a mapped code point may take a different number of bytes.
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const CodePoint cp = DecodeAt(s, pos);
        const char32_t mapped = map(cp.value);
        // Unchanged code points (and invalid bytes) are copied as they were.
        if (mapped == cp.value)
            out.append(s.substr(pos, cp.length));
        else
            Append(out, mapped);
        pos += cp.length;
    }
    return out;
}

}  // namespace

std::string ToUpper(std::string_view s) {
    // The lambda's char32_t parameter selects the single-character overload; the bare overloaded
    // name could not be deduced as a template argument.
    return MapText(s, [](char32_t c) { return ToUpper(c); });
}

std::string ToLower(std::string_view s) {
    return MapText(s, [](char32_t c) { return ToLower(c); });
}

bool IsWhiteSpace(char32_t c) {
    // The separators (Zs, Zl, Zp) and the controls that act as blanks.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85)
        return true;
    // Category Zs includes the no-break space U+00A0, so it counts as blank.
    switch (u_charType(static_cast<UChar32>(c))) {
        case U_SPACE_SEPARATOR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            return false;
    }
}

// Symbols such as '$' and '+' are not in the punctuation categories and give false.
bool IsPunctuation(char32_t c) {
    return u_ispunct(static_cast<UChar32>(c));
}

bool IsLowerLetter(char32_t c) {
    return u_islower(static_cast<UChar32>(c));
}

// The result is a view into the bytes of s, so it is valid only as long as they are. For an
// all-blank text begin reaches the end, the second loop is skipped and the view is empty.
std::string_view Trim(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size()) {
        const CodePoint cp = DecodeAt(s, begin);
        if (!IsWhiteSpace(cp.value))
            break;
        begin += cp.length;
    }
    std::size_t end = s.size();
    while (end > begin) {
        // Step back to the start of the last code point.
        std::size_t start = end - 1;
        // Goes back over continuation bytes, at most four bytes in all, the longest UTF-8
        // sequence.
        while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 &&
               end - start < 4)
            --start;
        const CodePoint cp = DecodeAt(s, start);
        // The code point must end exactly at end. With a space followed by a stray 80, the step
        // back reaches the space, whose length of 1 falls short, so both bytes stay.
        if (start + cp.length != end || !IsWhiteSpace(cp.value))
            break;
        end = start;
    }
    return s.substr(begin, end - begin);
}

}  // namespace Extensions::System::Unicode
