#include "foundation/system/CharExtensions.h"

#include <string_view>

#include <unicode/uchar.h>

#include "foundation/Exceptions.h"
#include "foundation/system/Unicode.h"

namespace Extensions::System {

namespace {

constexpr std::u32string_view kVowels = U"aeiouáéíóúàèìòùäëïöüâêîôû";

UChar32 Code(char32_t c) {
    return static_cast<UChar32>(c);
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
    return u_isdigit(Code(c));
}

bool IsUpper(char32_t c) {
    return u_isupper(Code(c));
}

bool IsLower(char32_t c) {
    return u_islower(Code(c));
}

bool IsLetter(char32_t c) {
    return u_isalpha(Code(c));
}

bool IsLetterOrDigit(char32_t c) {
    return u_isalnum(Code(c));
}

bool IsWhitespace(char32_t c) {
    return Unicode::IsWhiteSpace(c);
}

bool IsVowel(char32_t c) {
    return kVowels.find(c) != std::u32string_view::npos;
}

// The letter test keeps digits and signs out: '7' is no vowel, yet no consonant either.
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
