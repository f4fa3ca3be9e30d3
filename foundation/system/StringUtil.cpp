/*
 * Compares texts and makes filler text. The two comparisons first turn their UTF-8 arguments into
 * arrays of code points, so a character of several bytes counts as one unit. Filler text is built
 * from single-byte characters and draws on one generator shared by its calls, so each call
 * advances the sequence for the next.
 */
#include "foundation/system/StringUtil.h"

#include <algorithm>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/RandomSource.h"
#include "foundation/system/Unicode.h"

namespace Extensions::System {

namespace {

// An invalid byte becomes U+FFFD, so two different invalid bytes compare as equal.
std::u32string CodePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const Unicode::CodePoint cp = Unicode::DecodeAt(s, pos);
        out += cp.value;
        pos += cp.length;
    }
    return out;
}

RandomSource& Source() {
    static RandomSource source;
    return source;
}

}  // namespace

// Sorting removes the order but keeps repeats: "Aab" and "BAA" both become A, A, B and match,
// while "ab" and "aab" do not.
bool StringUtil::Anagram(std::string_view s1, std::string_view s2) {
    std::u32string a = CodePoints(Unicode::ToUpper(s1));
    std::u32string b = CodePoints(Unicode::ToUpper(s2));
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

std::int32_t StringUtil::EditDistance(std::string_view s, std::string_view t) {
    const std::u32string a = CodePoints(s);
    const std::u32string b = CodePoints(t);
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    if (n == 0)
        return static_cast<std::int32_t>(m);
    if (m == 0)
        return static_cast<std::int32_t>(n);
    // Two rows of the (n + 1) × (m + 1) table are enough.
    std::vector<std::int32_t> previous(m + 1);
    // Row i holds the distances from the first i characters of s to each prefix of t. For "ab" and
    // "b" the rows are 0 1, then 1 1, then 2 1, giving 1.
    std::vector<std::int32_t> current(m + 1);
    for (std::size_t j = 0; j <= m; ++j)
        previous[j] = static_cast<std::int32_t>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = static_cast<std::int32_t>(i);
        for (std::size_t j = 1; j <= m; ++j) {
            const std::int32_t cost = b[j - 1] == a[i - 1] ? 0 : 1;
            current[j] =
                std::min(std::min(previous[j] + 1, current[j - 1] + 1), previous[j - 1] + cost);
        }
        std::swap(previous, current);
    }
    // The swap after each row leaves the finished one in previous.
    return previous[m];
}

std::string StringUtil::Placeholder(std::int32_t length, std::int32_t wordCount) {
    if (length < 0)
        throw ArgumentOutOfRangeException("length", "Length cannot be less than zero.");
    if (length == 0 && wordCount > 1)
        throw ArgumentOutOfRangeException("length", "Words need at least one character.");
    RandomSource& r = Source();
    std::string text(static_cast<std::size_t>(length), ' ');
    for (auto& c : text)
        c = static_cast<char>('0' + r.Next('|' - '0' + 1));
    // Starting at 1 means a wordCount of 1 or less draws no blanks.
    for (std::int32_t i = 1; i < wordCount; ++i)
        text[static_cast<std::size_t>(r.Next(length))] = ' ';
    return text;
}

}  // namespace Extensions::System
