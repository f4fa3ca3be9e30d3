#pragma once

#include <cstdint>
#include <string>

#include "foundation/system/CultureInfo.h"

// Operations on one character (a code point), the character first. The category tests are
// Unicode's general categories as ICU has them: letters L*, upper Lu, lower Ll, digits Nd.
namespace Extensions::System {

char32_t ToLower(char32_t c);
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c, const CultureInfo& culture);
char32_t ToUpper(char32_t c, const CultureInfo& culture);

// Decimal digits of any script (category Nd).
bool IsDigit(char32_t c);
bool IsLetter(char32_t c);
bool IsLetterOrDigit(char32_t c);
bool IsLower(char32_t c);
bool IsUpper(char32_t c);
bool IsWhitespace(char32_t c);

// One of the 25 lower-case vowels "aeiouáéíóúàèìòùäëïöüâêîôû"; upper-case letters never are.
bool IsVowel(char32_t c);
// A letter that is not a vowel, so upper-case vowels count as consonants.
bool IsConsonant(char32_t c);

// count copies of c; a negative count throws ArgumentOutOfRangeException ("count"), and so does
// a value that is no character (a surrogate or beyond U+10FFFF; "c"), checked first.
std::string Repeat(char32_t c, std::int32_t count);

}  // namespace Extensions::System
