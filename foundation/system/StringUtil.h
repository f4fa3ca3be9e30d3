#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Extensions::System {

// Text helpers that take no text as their subject. Characters are code points.
class StringUtil {
public:
    StringUtil() = delete;

    // Both texts upper-cased (culture-independent) and their characters sorted by code, then
    // compared; blanks and punctuation count like letters.
    static bool Anagram(std::string_view s1, std::string_view s2);
    // The Levenshtein distance, comparing character codes (so case-sensitive).
    static std::int32_t EditDistance(std::string_view s, std::string_view t);
    // length characters drawn uniformly from '0' to '|', then wordCount − 1 drawn positions made
    // blanks (a position may be drawn twice). A negative length, or more than one word in an
    // empty text, throws ArgumentOutOfRangeException ("length"). Draws from the class's own
    // source, seeded from the clock when first used.
    static std::string Placeholder(std::int32_t length, std::int32_t wordCount);
};

}  // namespace Extensions::System
