/*
 * Decodes and encodes UTF-8, and classifies and case-maps code points by fixed ranges. The
 * functions that walk text forward advance by the length DecodeAt returns, which is at least one,
 * so malformed input cannot stall a loop. The text versions of the case mappings decode, map and
 * re-encode one code point at a time.
 */
#include "foundation/system/Unicode.h"

namespace Extensions::System::Unicode {

// The lead byte gives the length, the first payload bits and the smallest value that length may
// carry. Bytes C3 A9 give 3, then 3 << 6 | 0x29 = 0xE9. A real U+FFFD in the text comes back with
// length 3, so the length tells it from a decoding failure.
CodePoint DecodeAt(std::string_view s, std::size_t pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80)
        return {b0, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    // Continuation bytes, 0x80 to 0xBF, cannot start a sequence and fall to the last branch.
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
        return {0xFFFD, 1};
    }
    // Must come before the loop, which reads up to length − 1 bytes past pos.
    if (pos + length > s.size())
        return {0xFFFD, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80)
            return {0xFFFD, 1};
        value = (value << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 would decode to 0), values past the Unicode limit, and
    // surrogates, which UTF-8 may not encode.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {0xFFFD, 1};
    return {value, length};
}

// The inverse of DecodeAt for valid code points. c is not checked, so the caller must not pass a
// surrogate or a value above 0x10FFFF.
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
    for (std::size_t i = 0; i < n && pos < s.size(); ++i)
        pos += DecodeAt(s, pos).length;
    return pos;
}

namespace {

// Blocks where upper and lower case alternate, each upper-case letter followed by its lower case.
struct PairBlock {
    char32_t first;
    char32_t last;
    bool upperIsEven;
};

// Each block starts with an upper-case letter and ends with a lower-case one, so stepping to the
// partner never leaves it. Code points that break the alternation, such as 0x0130, 0x0131 and
// 0x0138, lie between blocks.
constexpr PairBlock kPairBlocks[] = {
    {0x0100, 0x012F, true}, {0x0132, 0x0137, true},  {0x0139, 0x0148, false},
    {0x014A, 0x0177, true}, {0x0179, 0x017E, false}, {0x0460, 0x0481, true},
    {0x048A, 0x04BF, true}, {0x04D0, 0x052F, true},  {0x1E00, 0x1E95, true},
    {0x1EA0, 0x1EFF, true},
};

const PairBlock* FindPair(char32_t c) {
    for (const auto& block : kPairBlocks)
        if (c >= block.first && c <= block.last)
            return &block;
    return nullptr;
}

}  // namespace

char32_t ToUpper(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    if (c == 0xB5)
        return 0x039C;
    // 0xF7 is the division sign, which has no case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x0178;
    if (const auto* block = FindPair(c)) {
        // Parity tells the case: 0x0101 is odd in an upperIsEven block, hence lower case, and
        // becomes 0x0100; 0x013A is even in a block whose upper case is odd, and becomes 0x0139.
        const bool isUpper = ((c % 2) == 0) == block->upperIsEven;
        return isUpper ? c : c - 1;
    }
    if ((c >= 0x03B1 && c <= 0x03C1) || (c >= 0x03C3 && c <= 0x03CB))
        return c - 0x20;
    // Final sigma shares its capital with 0x03C3, and ToLower turns that capital into 0x03C3, so
    // this mapping does not round-trip.
    if (c == 0x03C2)
        return 0x03A3;
    if (c == 0x03AC)
        return 0x0386;
    if (c >= 0x03AD && c <= 0x03AF)
        return c - 0x25;
    if (c == 0x03CC)
        return 0x038C;
    if (c == 0x03CD || c == 0x03CE)
        return c - 0x3F;
    if (c >= 0x0430 && c <= 0x044F)
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;
    if (c >= 0xFF41 && c <= 0xFF5A)
        return c - 0x20;
    return c;
}

char32_t ToLower(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x0178)
        return 0xFF;
    if (const auto* block = FindPair(c)) {
        const bool isUpper = ((c % 2) == 0) == block->upperIsEven;
        return isUpper ? c + 1 : c;
    }
    if ((c >= 0x0391 && c <= 0x03A1) || (c >= 0x03A3 && c <= 0x03AB))
        return c + 0x20;
    if (c == 0x0386)
        return 0x03AC;
    if (c >= 0x0388 && c <= 0x038A)
        return c + 0x25;
    if (c == 0x038C)
        return 0x03CC;
    if (c == 0x038E || c == 0x038F)
        return c + 0x3F;
    if (c >= 0x0410 && c <= 0x042F)
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    if (c >= 0xFF21 && c <= 0xFF3A)
        return c + 0x20;
    return c;
}

namespace {

// The map must leave U+FFFD alone, as both case mappings do; otherwise a malformed byte would be
// replaced instead of copied.
template <typename Map>
std::string MapText(std::string_view s, Map map) {
    std::string out;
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
    return MapText(s, [](char32_t c) { return ToUpper(c); });
}

std::string ToLower(std::string_view s) {
    return MapText(s, [](char32_t c) { return ToLower(c); });
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsPunctuation(char32_t c) {
    // ASCII punctuation; $ + < = > ^ ` | ~ are symbols.
    static constexpr std::u32string_view kAscii = U"!\"#%&'()*,-./:;?@[\\]_{}";
    static constexpr std::u32string_view kScattered =
        U"\u00A1\u00A7\u00AB\u00B6\u00B7\u00BB\u00BF\u037E\u0387\u055A\u055B\u055C\u055D"
        U"\u055E\u055F\u0589\u058A";
    if (c < 0x80)
        return kAscii.find(c) != std::u32string_view::npos;
    if (kScattered.find(c) != std::u32string_view::npos)
        return true;
    if (c >= 0x2010 && c <= 0x2027)
        return true;
    if (c >= 0x2030 && c <= 0x205E)
        return c != 0x2044 && c != 0x2052;
    if ((c >= 0x2E00 && c <= 0x2E4F) || (c >= 0x3001 && c <= 0x3003))
        return true;
    if (c >= 0x3008 && c <= 0x3011)
        return true;
    if (c >= 0x3014 && c <= 0x301F)
        return true;
    if (c >= 0xFF01 && c <= 0xFF65) {
        const char32_t ascii = c - 0xFEE0;
        return ascii < 0x80 ? IsPunctuation(ascii) : c >= 0xFF5F;
    }
    return false;
}

bool IsLowerLetter(char32_t c) {
    if (c < 0x80)
        return c >= 'a' && c <= 'z';
    // Lower-case letters that ToUpper leaves unchanged, so the comparison below would miss them.
    if (c == 0xDF || c == 0xAA || c == 0xBA)
        return true;
    return ToUpper(c) != c;
}

// The result is a view into the caller's text and is valid only as long as that text. All-white
// text moves begin to the end and yields an empty view.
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
        while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 &&
               end - start < 4)
            --start;
        // The code point must finish exactly at end. For a trailing U+3000 (E3 80 80) start has
        // moved back two bytes and length 3 fits; for "a" plus a stray 0x80 it lands on the "a",
        // whose length 1 falls short, and trimming stops.
        const CodePoint cp = DecodeAt(s, start);
        if (start + cp.length != end || !IsWhiteSpace(cp.value))
            break;
        end = start;
    }
    return s.substr(begin, end - begin);
}

}  // namespace Extensions::System::Unicode
