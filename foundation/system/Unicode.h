#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Code point helpers for UTF-8 text, independent of the machine's locale. Classes and case
// mappings come from ICU's character properties; case mapping is the simple one-to-one mapping
// (no special casing: ß stays ß), the same in every culture the library knows.
namespace Extensions::System::Unicode {

struct CodePoint {
    char32_t value;
    std::size_t length;  // bytes taken from the text; an invalid byte counts as one
};

// Decodes the code point at pos (pos < s.size()); an invalid sequence gives U+FFFD of length 1.
CodePoint DecodeAt(std::string_view s, std::size_t pos);
void Append(std::string& out, char32_t c);

std::size_t CodePointCount(std::string_view s);
// Byte offset of the code point at index n, or s.size() when the text is shorter.
std::size_t OffsetOfCodePoint(std::string_view s, std::size_t n);

char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

// Categories Zs, Zl and Zp, and the controls U+0009 to U+000D and U+0085.
bool IsWhiteSpace(char32_t c);
// The punctuation categories Pc, Pd, Ps, Pe, Pi, Pf and Po.
bool IsPunctuation(char32_t c);
// Category Ll.
bool IsLowerLetter(char32_t c);

// Trims white space at both ends.
std::string_view Trim(std::string_view s);

}  // namespace Extensions::System::Unicode
