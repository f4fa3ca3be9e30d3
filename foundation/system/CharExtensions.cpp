#include "foundation/system/CharExtensions.h"

#include <string_view>

#include "foundation/Exceptions.h"
#include "foundation/system/Unicode.h"

namespace Extensions::System {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The first digit (zero) of each run of ten decimal digits.
constexpr char32_t kDigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
    0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0,
    0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
    0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// Letters without case, and cased letters beyond the case mapping's reach.
constexpr Range kLetters[] = {
    {0x00AA, 0x00AA}, {0x00BA, 0x00BA}, {0x00DF, 0x00DF},   {0x0138, 0x0138}, {0x0149, 0x0149},
    {0x017F, 0x024F}, {0x0250, 0x02C1}, {0x02C6, 0x02D1},   {0x02E0, 0x02E4}, {0x0370, 0x0373},
    {0x0376, 0x0377}, {0x037B, 0x037D}, {0x037F, 0x037F},   {0x0390, 0x0390}, {0x03B0, 0x03B0},
    {0x03CF, 0x03F5}, {0x03F7, 0x03FF}, {0x0531, 0x0556},   {0x0561, 0x0587}, {0x05D0, 0x05EA},
    {0x05F0, 0x05F2}, {0x0620, 0x064A}, {0x0671, 0x06D3},   {0x0904, 0x0939}, {0x093D, 0x093D},
    {0x0950, 0x0950}, {0x0958, 0x0961}, {0x0E01, 0x0E30},   {0x0E32, 0x0E33}, {0x0E40, 0x0E46},
    {0x10A0, 0x10C5}, {0x10D0, 0x10FA}, {0x1100, 0x11FF},   {0x3041, 0x3096}, {0x309D, 0x309F},
    {0x30A1, 0x30FA}, {0x30FC, 0x30FF}, {0x3400, 0x4DBF},   {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF}, {0xFF66, 0xFF9F}, {0x20000, 0x2A6DF},
};

// Lower-case letters that have no upper-case partner in the simple mapping.
constexpr char32_t kUncasedLower[] = {0x00DF, 0x0138, 0x0149, 0x0390, 0x03B0};

constexpr std::u32string_view kVowels = U"aeiouáéíóúàèìòùäëïöüâêîôû";

bool InRanges(char32_t c) {
    for (const auto& r : kLetters)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

}  // namespace

char32_t ToLower(char32_t c) {
    return Unicode::ToLower(c);
}
char32_t ToUpper(char32_t c) {
    return Unicode::ToUpper(c);
}
char32_t ToLower(char32_t c, const CultureInfo& culture) {
    return culture.ToLower(c);
}
char32_t ToUpper(char32_t c, const CultureInfo& culture) {
    return culture.ToUpper(c);
}

bool IsDigit(char32_t c) {
    for (char32_t zero : kDigitZeros)
        if (c >= zero && c <= zero + 9)
            return true;
    return false;
}

bool IsUpper(char32_t c) {
    return Unicode::ToLower(c) != c;
}

bool IsLower(char32_t c) {
    if (Unicode::ToUpper(c) != c)
        return true;
    for (char32_t u : kUncasedLower)
        if (c == u)
            return true;
    return c >= 0x0250 && c <= 0x02AF;
}

bool IsLetter(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return IsUpper(c) || IsLower(c) || InRanges(c);
}

bool IsLetterOrDigit(char32_t c) {
    return IsLetter(c) || IsDigit(c);
}

bool IsWhitespace(char32_t c) {
    return Unicode::IsWhiteSpace(c);
}

bool IsVowel(char32_t c) {
    return kVowels.find(c) != std::u32string_view::npos;
}

bool IsConsonant(char32_t c) {
    return IsLetter(c) && !IsVowel(c);
}

std::string Repeat(char32_t c, std::int32_t count) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        throw ArgumentOutOfRangeException("c", "The value is not a character.");
    if (count < 0)
        throw ArgumentOutOfRangeException("count", "Count cannot be less than zero.");
    std::string one;
    Unicode::Append(one, c);
    std::string out;
    out.reserve(one.size() * static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        out += one;
    return out;
}

}  // namespace Extensions::System
