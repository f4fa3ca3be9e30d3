/*
 * Works on UTF-8 text held as plain bytes: case changes, cutting, splitting, sorting, digests and
 * conversion to numbers. The public functions lean on the helpers in the unnamed namespace, which
 * keep no state between calls. Text is walked with DecodeAt, which gives a code point and its byte
 * length, so counts and cuts are in code points and not bytes. Operations that rearrange text
 * carry slices of the input through, while those that need values decode first. Number parsing
 * goes through ParseInteger and ParseDecimal, whose empty result becomes the fallback in the To
 * functions and false in the Is functions.
 */
#include "foundation/system/StringExtensions.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <system_error>

#include "foundation/Exceptions.h"
#include "foundation/system/StringUtil.h"
#include "foundation/system/Unicode.h"

namespace Extensions::System {

namespace {

using Unicode::CodePoint;
using Unicode::DecodeAt;

// Keeps only the decoded values, so the original bytes of an invalid sequence cannot be rebuilt
// from the result. Code that must put the text together again uses Slices instead.
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < s.size();) {
        const CodePoint cp = DecodeAt(s, pos);
        out.push_back(cp.value);
        pos += cp.length;
    }
    return out;
}

// Slices of the text, one per code point, so invalid bytes survive reordering unchanged.
std::vector<std::string_view> Slices(std::string_view s) {
    // The views point into the caller's text, so they must not outlive it. Every slice holds at
    // least one byte, which lets SortCharacters decode each at offset 0.
    std::vector<std::string_view> out;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t length = DecodeAt(s, pos).length;
        out.push_back(s.substr(pos, length));
        pos += length;
    }
    return out;
}

std::string Join(const std::vector<std::string_view>& slices) {
    std::string out;
    for (auto slice : slices)
        out += slice;
    return out;
}

// Run before a count is cast to size_t, where a negative number would turn into a huge one. The
// name given ends up in the exception, and Truncate passes "length" there.
void CheckCount(std::int32_t count, const char* name) {
    if (count < 0)
        throw ArgumentOutOfRangeException(name, "The count must not be negative.");
}

// Splits at a first code point upper-cased and the rest as given.
std::string UpperFirst(std::string_view s, bool lowerRest,
                       const CultureInfo& culture = CultureInfo::InvariantCulture()) {
    // DecodeAt needs a byte to read at offset 0, so an empty text has to leave here.
    if (s.empty())
        return std::string(s);
    const CodePoint first = DecodeAt(s, 0);
    std::string out = culture.ToUpper(s.substr(0, first.length));
    const std::string_view rest = s.substr(first.length);
    // With "hELLO" the strict form gives "Hello" and the other gives "HELLO".
    out += lowerRest ? culture.ToLower(rest) : std::string(rest);
    return out;
}

// UTF-16 units of the text. A three-byte sequence of a surrogate (what Caesar writes for a lone
// one) reads as that unit; other invalid bytes read as U+FFFD.
std::u16string Utf16Units(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[pos]);
        // Lead byte 0xED covers U+D000 to U+DFFF, and a second byte from 0xA0 upwards selects the
        // surrogate half of that range. ED A0 80 gives 0xD000 | 0x800 | 0, which is the unit D800.
        // A second byte below 0xA0 belongs to an ordinary character and is left to DecodeAt.
        if (b0 == 0xED && pos + 2 < s.size()) {
            const auto b1 = static_cast<unsigned char>(s[pos + 1]);
            const auto b2 = static_cast<unsigned char>(s[pos + 2]);
            if (b1 >= 0xA0 && b1 <= 0xBF && (b2 & 0xC0) == 0x80) {
                out += static_cast<char16_t>(0xD000 | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
                pos += 3;
                continue;
            }
        }
        const CodePoint cp = DecodeAt(s, pos);
        if (cp.value >= 0x10000) {
            // A code point above U+FFFF becomes a high and a low surrogate carrying ten bits each.
            // U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D and whose lower bits
            // 0x200 give DE00.
            out += static_cast<char16_t>(0xD800 + ((cp.value - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp.value - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp.value);
        }
        pos += cp.length;
    }
    return out;
}

// The inverse of Utf16Units: a high surrogate directly followed by a low one is joined into one
// code point, and a surrogate without its partner keeps its value as three bytes. Both functions
// must agree on that three-byte form, or a text shifted by Caesar could not be read back.
std::string FromUtf16Units(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is U+1F600.
            Unicode::Append(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low surrogate has been used up with the high one and must not be met again as a
            // lone unit.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A lone surrogate: its three bytes, as the unit says.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            Unicode::Append(out, u);
        }
    }
    return out;
}

bool IsWordSeparator(char32_t c) {
    return Unicode::IsWhiteSpace(c) || Unicode::IsPunctuation(c);
}

// Lower-cases the whole text, cuts it at white space and punctuation, and joins the words with no
// separator. "Hello big world" becomes "HelloBigWorld", or "helloBigWorld" when camel is set,
// because then the first word is taken as it is.
std::string PascalOrCamel(std::string_view s, bool camel) {
    std::string out;
    bool firstWord = true;
    for (const auto& word : SplitByPredicate(Unicode::ToLower(s), IsWordSeparator)) {
        out += (camel && firstWord) ? word : CapitalizeStrict(word);
        firstWord = false;
    }
    return out;
}

// Hashes the bytes of the text in the chosen encoding, so the same text has different digests as
// UTF-8 and as UTF-16.
std::vector<std::uint8_t> Digest(const EVP_MD* type, std::string_view s, EncodingTypes encoding) {
    const std::vector<std::uint8_t> bytes = ToByteArray(s, encoding);
    // The context is owned by the pointer, so it is released on the throwing path as well.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The order of the tests matters: a context that could not be allocated stops the chain before
    // any call uses it, and each step runs only if the one before it succeeded.
    if (!context || EVP_DigestInit_ex(context.get(), type, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        throw InvalidOperationException("The digest could not be computed.");
    // The buffer has room for the largest digest; only the length reported by the final call is
    // copied, 16 bytes for MD5 and 32 for SHA-256.
    return {digest, digest + length};
}

// Two upper-case digits per byte, high half first, so a leading zero is kept: 0x0A gives "0A".
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

// The white space that number parsing skips.
bool IsNumberSpace(char c) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    // Other Unicode spaces are not skipped here; ParseArray removes those with Unicode::Trim
    // before it parses a part.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimNumberSpace(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// ASCII digits only. The char32_t IsDigit of CharExtensions.h accepts digits of any script, which
// from_chars could not read.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

template <typename T>
std::optional<T> ParseInteger(std::string_view s) {
    s = TrimNumberSpace(s);
    bool negative = false;
    // At most one sign is taken, so "+-5" fails the digit test below. The plus has to go because
    // from_chars does not accept one.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit))
        return std::nullopt;
    // Digits only from here; a minus is put back so the most negative value still fits.
    std::string text;
    text.reserve(s.size() + 1);
    if (negative)
        text += '-';
    text.append(s);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // More digits than 64 bits can hold end up here as an error and count as no number, just like
    // malformed text.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    // Parsing is done in 64 bits for each T and narrowed only after this test. "300" fits the
    // 64-bit value but not a byte, so it is refused instead of being cut to 44.
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(value);
}

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts keep a byte above 127 from being a negative char, which would convert
               // to a huge code point.
               return Unicode::ToLower(static_cast<unsigned char>(x)) ==
                      Unicode::ToLower(static_cast<unsigned char>(y));
           });
}

// Checks the grammar by hand before calling from_chars, since from_chars alone would also take
// "inf", a second minus, or a valid start followed by other text. A value outside the range of T
// is still a number here, so ToFloat gives infinity for "1e99" and not the fallback.
template <typename T>
std::optional<T> ParseDecimal(std::string_view s) {
    s = TrimNumberSpace(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (EqualsNoCaseAscii(s, "Infinity"))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (EqualsNoCaseAscii(s, "NaN"))
        return std::numeric_limits<T>::quiet_NaN();

    // digits [. digits] [e [sign] digits], with at least one digit before the exponent.
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    // Together with integerDigits this gives the size of a number that from_chars reports as out
    // of range. Leading zeros are counted in the position, so "0.001" has its first significant
    // digit at position 3.
    std::int64_t firstSignificant = 0;  // decimal position of the first non-zero digit
    bool seenNonZero = false;
    std::int64_t position = 0;  // digits before the point, counted as they come
    while (i < s.size() && IsDigit(s[i])) {
        if (!seenNonZero && s[i] != '0') {
            seenNonZero = true;
            firstSignificant = position;
        }
        ++position;
        ++mantissaDigits;
        ++i;
    }
    const std::int64_t integerDigits = position;
    if (i < s.size() && s[i] == '.') {
        ++i;
        std::int64_t fraction = 0;
        while (i < s.size() && IsDigit(s[i])) {
            if (!seenNonZero && s[i] != '0') {
                seenNonZero = true;
                firstSignificant = integerDigits + fraction;
            }
            ++fraction;
            ++mantissaDigits;
            ++i;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass while "." and "e5" do
    // not.
    if (mantissaDigits == 0)
        return std::nullopt;
    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        if (i >= s.size() || !IsDigit(s[i]))
            return std::nullopt;
        while (i < s.size() && IsDigit(s[i])) {
            // The cap stops a long run of exponent digits from overflowing the 64-bit value. A
            // billion is already far outside the range of float and double.
            exponent = std::min<std::int64_t>(exponent * 10 + (s[i] - '0'), 1'000'000'000);
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    // Anything left over, such as a unit or a second point, makes the whole text invalid.
    if (i != s.size())
        return std::nullopt;

    T value{};
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large becomes an infinity and too small a zero, as IEEE rounding would give.
        const std::int64_t magnitude = integerDigits - firstSignificant + exponent;
        // from_chars reports too large and too small with the same error, so the decimal magnitude
        // decides. "1e400" has 1 - 0 + 400 = 401 and becomes infinity; "0.001e-400" has 1 - 3 -
        // 400 = -402 and becomes zero.
        value = (seenNonZero && magnitude > 0) ? std::numeric_limits<T>::infinity() : T{0};
    } else if (error != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    // The sign was removed before parsing and is put back last, so "-0" gives negative zero and a
    // negative overflow gives negative infinity.
    return negative ? -value : value;
}

// Gives one element per part, even for a part that does not parse, so positions match the text:
// "1, x,3" with fallback 0 gives 1, 0, 3. An empty text gives one element, and an empty separator
// takes the whole text as a single part.
template <typename T, typename Parse>
std::vector<T> ParseArray(std::string_view s, std::string_view separator, Parse parse) {
    std::vector<T> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end =
            separator.empty() ? std::string_view::npos : s.find(separator, start);
        const std::string_view part =
            end == std::string_view::npos ? s.substr(start) : s.substr(start, end - start);
        out.push_back(parse(Unicode::Trim(part)));
        if (end == std::string_view::npos)
            break;
        start = end + separator.size();
    }
    return out;
}

// Cuts at the nearest of several separators until count parts exist. A count of 0 or less gives no
// parts, and without separators the whole text is one part.
std::vector<std::string> SplitAt(std::string_view s, std::span<const std::string> separators,
                                 std::int32_t count, StringSplitOptions options) {
    std::vector<std::string> parts;
    if (count <= 0)
        return parts;
    const bool removeEmpty = options == StringSplitOptions::RemoveEmptyEntries;
    std::size_t start = 0;
    for (;;) {
        // Tested before searching, so the last allowed part keeps its separators: "a,b,c" cut at
        // "," with count 2 gives "a" and "b,c".
        if (static_cast<std::int32_t>(parts.size()) == count - 1) {
            // The last part takes the rest of the text.
            const std::string_view rest = s.substr(start);
            if (!(removeEmpty && rest.empty()))
                parts.emplace_back(rest);
            break;
        }
        std::size_t best = std::string_view::npos;
        std::size_t bestLength = 0;
        for (const auto& separator : separators) {
            // An empty separator would match at start with length 0, and the loop would never move
            // on.
            if (separator.empty())
                continue;
            const std::size_t at = s.find(separator, start);
            // The strict comparison lets the separator listed first win when two match at the same
            // place. With "-" before "--", the text "a--b" is cut twice and has an empty part in
            // the middle. A separator that is not found gives npos, which is never less than best.
            if (at < best) {
                best = at;
                bestLength = separator.size();
            }
        }
        const std::string_view part =
            s.substr(start, best == std::string_view::npos ? std::string_view::npos : best - start);
        if (!(removeEmpty && part.empty()))
            parts.emplace_back(part);
        if (best == std::string_view::npos)
            break;
        // start may now equal the size of the text, which substr allows; a separator at the very
        // end therefore yields a last empty part unless empty ones are removed.
        start = best + bestLength;
    }
    return parts;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view s, std::string_view other) {
    return Unicode::ToUpper(s) == Unicode::ToUpper(other);
}

bool ContainsIgnoreCase(std::string_view s, std::string_view substring) {
    return Unicode::ToUpper(s).find(Unicode::ToUpper(substring)) != std::string::npos;
}

// True when the text equals at least one item, with case counting; an empty list gives false.
bool EqualsRange(std::string_view s, std::span<const std::string> list) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& item) { return item == s; });
}

bool IsPalindrome(std::string_view s) {
    const std::vector<char32_t> cps = CodePoints(Unicode::ToUpper(s));
    // Compares the first half with the text read backwards. "Level" is upper-cased and its first
    // two code points are matched with its last two; the middle one needs no partner. Spaces and
    // punctuation count, and an empty text is a palindrome.
    return std::equal(cps.begin(), cps.begin() + static_cast<std::ptrdiff_t>(cps.size() / 2),
                      cps.rbegin());
}

// Replaces the two-character sequences for newline and tab, one pass for each. A backslash before
// any other letter, or at the end of the text, stays as it is.
std::string UnescapeBasic(std::string_view s) {
    auto replace = [](std::string_view text, char letter, char with) {
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == letter) {
                out += with;
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    return replace(replace(s, 'n', '\n'), 't', '\t');
}

std::string ToPascalCase(std::string_view s) {
    return PascalOrCamel(s, false);
}

std::string ToCamelCase(std::string_view s) {
    return PascalOrCamel(s, true);
}

std::string Capitalize(std::string_view s) {
    return UpperFirst(s, false);
}

std::string CapitalizeStrict(std::string_view s) {
    return UpperFirst(s, true);
}

std::string Capitalize(std::string_view s, const CultureInfo& culture) {
    return UpperFirst(s, false, culture);
}

std::string CapitalizeStrict(std::string_view s, const CultureInfo& culture) {
    return UpperFirst(s, true, culture);
}

std::int32_t EditDistanceTo(std::string_view s, std::string_view t) {
    return StringUtil::EditDistance(s, t);
}

// Shifts UTF-16 units and not code points, so a character above U+FFFF is moved as two separate
// units that may no longer form a pair. FromUtf16Units can write such halves, and Utf16Units reads
// them again when the text is shifted back.
std::string Caesar(std::string_view source, std::int16_t shift) {
    std::u16string units = Utf16Units(source);
    for (auto& unit : units) {
        std::int32_t sum = unit + shift;
        if (sum > 65535)
            sum -= 65535;
        else if (sum < 0)
            sum += 65535;
        unit = static_cast<char16_t>(sum);
    }
    return FromUtf16Units(units);
}

// Undoes Pascal or camel case: "helloBigWorld" gives "Hello big world". Whatever is not a
// lower-case letter gets a space in front, digits included, so "area51" gives "Area 5 1".
std::string ToRegularCase(std::string_view s) {
    if (s.empty())
        return std::string(s);
    const CodePoint first = DecodeAt(s, 0);
    std::string out = Unicode::ToUpper(s.substr(0, first.length));
    for (std::size_t pos = first.length; pos < s.size();) {
        const CodePoint cp = DecodeAt(s, pos);
        const std::string_view slice = s.substr(pos, cp.length);
        if (Unicode::IsLowerLetter(cp.value)) {
            out += slice;
        } else {
            out += ' ';
            out += Unicode::ToLower(slice);
        }
        pos += cp.length;
    }
    return out;
}

std::vector<std::uint8_t> MD5(std::string_view s, EncodingTypes encoding) {
    return Digest(EVP_md5(), s, encoding);
}

std::vector<std::uint8_t> SHA256(std::string_view s, EncodingTypes encoding) {
    return Digest(EVP_sha256(), s, encoding);
}

std::string MD5AsString(std::string_view s, EncodingTypes encoding) {
    return Hex(MD5(s, encoding));
}

std::string SHA256AsString(std::string_view s, EncodingTypes encoding) {
    return Hex(SHA256(s, encoding));
}

// Copies the bytes as they are, without decoding, so invalid sequences pass through. The ASCII and
// UTF-16 forms decode first.
std::vector<std::uint8_t> ToByteArray(std::string_view s) {
    return {s.begin(), s.end()};
}

std::vector<std::uint8_t> ToByteArray(std::string_view s, EncodingTypes encoding) {
    switch (encoding) {
        case EncodingTypes::UTF8:
            return ToByteArray(s);
        case EncodingTypes::ASCII: {
            std::vector<std::uint8_t> out;
            for (char32_t c : CodePoints(s))
                out.push_back(c < 0x80 ? static_cast<std::uint8_t>(c) : '?');
            return out;
        }
        case EncodingTypes::UTF16: {
            std::vector<std::uint8_t> out;
            // Low byte first, and no byte order mark is written; ToString in
            // SpecificArrayExtensions.h reads the same order.
            auto unit = [&](std::uint32_t u) {
                out.push_back(static_cast<std::uint8_t>(u & 0xFF));
                out.push_back(static_cast<std::uint8_t>(u >> 8));
            };
            for (char32_t c : CodePoints(s)) {
                if (c < 0x10000) {
                    unit(c);
                } else {
                    unit(0xD800 + ((c - 0x10000) >> 10));
                    unit(0xDC00 + ((c - 0x10000) & 0x3FF));
                }
            }
            return out;
        }
    }
    // Reached only by a value outside the enumerators handled above, for instance one cast from an
    // integer.
    throw InvalidOperationException("The encoding type is not valid.");
}

std::string Truncate(std::string_view s, std::int32_t charCount) {
    CheckCount(charCount, "length");
    return std::string(
        s.substr(0, Unicode::OffsetOfCodePoint(s, static_cast<std::size_t>(charCount))));
}

// The suffix counts towards the limit: "abcdefgh" cut to 5 with "..." gives "ab...". A text
// shorter than the limit comes back without the suffix.
std::string Truncate(std::string_view s, std::int32_t charCount, std::string_view suffix) {
    CheckCount(charCount, "length");
    const auto count = static_cast<std::size_t>(charCount);
    if (Unicode::CodePointCount(s) < count)
        return std::string(s);
    // Without the test below, a suffix longer than the limit would make the unsigned count -
    // suffixCount wrap to a huge number.
    const std::size_t suffixCount = Unicode::CodePointCount(suffix);
    if (suffixCount > count)
        throw ArgumentOutOfRangeException("length", "The count must not be negative.");
    std::string out(s.substr(0, Unicode::OffsetOfCodePoint(s, count - suffixCount)));
    out += suffix;
    return out;
}

std::string DropFirst(std::string_view s) {
    return DropFirst(s, s.empty() ? 0 : 1);
}

std::string DropLast(std::string_view s) {
    return DropLast(s, s.empty() ? 0 : 1);
}

std::string DropFirst(std::string_view s, std::int32_t count) {
    // An empty text returns before the count is checked, so a negative count throws only for a
    // text with content. DropLast does the same, while Truncate checks first.
    if (s.empty())
        return std::string(s);
    CheckCount(count, "count");
    return std::string(s.substr(Unicode::OffsetOfCodePoint(s, static_cast<std::size_t>(count))));
}

std::string DropLast(std::string_view s, std::int32_t count) {
    if (s.empty())
        return std::string(s);
    CheckCount(count, "count");
    const std::size_t total = Unicode::CodePointCount(s);
    const auto drop = static_cast<std::size_t>(count);
    // Also keeps total - drop from wrapping below zero.
    if (drop >= total)
        return {};
    return std::string(s.substr(0, Unicode::OffsetOfCodePoint(s, total - drop)));
}

std::string GetBefore(std::string_view s, std::string_view sub) {
    const std::size_t at = s.find(sub);
    return at == std::string_view::npos ? std::string() : std::string(s.substr(0, at));
}

std::string GetAfter(std::string_view s, std::string_view sub) {
    // Searches from the end, whereas GetBefore searches from the start: for "a.b.c" and "." this
    // gives "c" and GetBefore gives "a".
    const std::size_t at = s.rfind(sub);
    if (at == std::string_view::npos)
        return {};
    return std::string(s.substr(at + sub.size()));
}

// Takes the widest span, from the first occurrence of one marker to the last of the other:
// "a(b)c(d)e" with "(" and ")" gives "b)c(d". A missing marker, or a second one that does not lie
// beyond the first, gives an empty text.
std::string GetBetween(std::string_view s, std::string_view first, std::string_view second) {
    const std::size_t a = s.find(first);
    const std::size_t b = s.rfind(second);
    if (a == std::string_view::npos || b == std::string_view::npos)
        return {};
    const std::size_t start = a + first.size();
    if (start >= b)
        return {};
    return std::string(s.substr(start, b - start));
}

// Treats charList as a set of code points, each removed wherever it occurs.
std::string Remove(std::string_view s, std::string_view charList) {
    const std::vector<char32_t> removed = CodePoints(charList);
    std::string out;
    for (std::size_t pos = 0; pos < s.size();) {
        const CodePoint cp = DecodeAt(s, pos);
        if (std::find(removed.begin(), removed.end(), cp.value) == removed.end())
            out += s.substr(pos, cp.length);
        pos += cp.length;
    }
    return out;
}

// Items are removed one after another, each from what the previous one left, so their order
// matters: "abcd" without "bc" and then "ad" is empty, but in the other order "ad" remains. Text
// that closes up is not searched again for the same item, so "aabb" without "ab" gives "ab".
std::string Remove(std::string_view value, std::span<const std::string> stringList) {
    std::string out(value);
    for (const auto& item : stringList) {
        // An empty item would be found at every position without advancing, and the search below
        // would not end.
        if (item.empty())
            continue;
        std::string next;
        std::size_t start = 0;
        for (std::size_t at; (at = out.find(item, start)) != std::string::npos;) {
            next.append(out, start, at - start);
            start = at + item.size();
        }
        next.append(out, start);
        out = std::move(next);
    }
    return out;
}

std::string Reverse(std::string_view s) {
    std::vector<std::string_view> slices = Slices(s);
    std::reverse(slices.begin(), slices.end());
    return Join(slices);
}

// Code points at even positions first, then those at odd ones: "abcde" gives "acebd".
std::string Deinterleave(std::string_view s) {
    const std::vector<std::string_view> slices = Slices(s);
    std::string out;
    for (std::size_t i = 0; i < slices.size(); i += 2)
        out += slices[i];
    for (std::size_t i = 1; i < slices.size(); i += 2)
        out += slices[i];
    return out;
}

std::string SortCharacters(std::string_view s) {
    // Orders by code point value and not by a language's alphabet, so "bAa" gives "Aab".
    return SortCharacters(s, [](char32_t a, char32_t b) { return a < b; });
}

std::string SortCharacters(std::string_view s,
                           const std::function<bool(char32_t, char32_t)>& less) {
    std::vector<std::string_view> slices = Slices(s);
    // Stable, so characters that less treats as equal keep their order in the text. less must be a
    // strict ordering that returns false for equal values, as the standard sort requires.
    std::stable_sort(slices.begin(), slices.end(), [&](std::string_view a, std::string_view b) {
        return less(DecodeAt(a, 0).value, DecodeAt(b, 0).value);
    });
    return Join(slices);
}

// Each code point accepted by the predicate ends a part and is dropped. Two in a row enclose an
// empty part, and an empty text gives one empty part, unless empty entries are removed.
std::vector<std::string> SplitByPredicate(std::string_view s,
                                          const std::function<bool(char32_t)>& predicate,
                                          StringSplitOptions options) {
    std::vector<std::string> parts;
    const bool removeEmpty = options == StringSplitOptions::RemoveEmptyEntries;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const CodePoint cp = DecodeAt(s, pos);
        if (predicate(cp.value)) {
            if (!(removeEmpty && pos == start))
                parts.emplace_back(s.substr(start, pos - start));
            start = pos + cp.length;
        }
        pos += cp.length;
    }
    if (!(removeEmpty && start == s.size()))
        parts.emplace_back(s.substr(start));
    return parts;
}

std::vector<std::string> SplitWords(std::string_view s) {
    return SplitByPredicate(s, IsWordSeparator, StringSplitOptions::RemoveEmptyEntries);
}

std::vector<std::string> SplitLines(std::string_view s, StringSplitOptions options) {
    // Only a line feed ends a line, so a carriage return before it stays in the part.
    static const std::string kNewLine[] = {"\n"};
    return SplitAt(s, kNewLine, std::numeric_limits<std::int32_t>::max(), options);
}

std::vector<std::string> SplitAndTrim(std::string_view s, std::span<const std::string> separators,
                                      std::int32_t count, StringSplitOptions options) {
    CheckCount(count, "count");
    std::vector<std::string> parts = SplitAt(s, separators, count, options);
    // Trimming comes after the split, so RemoveEmptyEntries does not drop a part made only of
    // spaces: "a, ,b" still gives three parts, the middle one empty.
    for (auto& part : parts)
        part = std::string(Unicode::Trim(part));
    return parts;
}

std::vector<std::string> SplitAndTrim(std::string_view s, std::string_view separatorChars,
                                      std::int32_t count, StringSplitOptions options) {
    std::vector<std::string> separators;
    // Each code point becomes a separator of its own, so ",;" cuts at either character and not at
    // the pair.
    for (auto slice : Slices(separatorChars))
        separators.emplace_back(slice);
    return SplitAndTrim(s, separators, count, options);
}

// The fallback serves both for text that is no integer and for a number outside the range, such as
// "256" or "-1".
std::uint8_t ToByte(std::string_view s, std::uint8_t fallbackValue) {
    return ParseInteger<std::uint8_t>(s).value_or(fallbackValue);
}

std::int32_t ToInt(std::string_view s, std::int32_t fallbackValue) {
    return ParseInteger<std::int32_t>(s).value_or(fallbackValue);
}

std::int64_t ToLong(std::string_view s, std::int64_t fallbackValue) {
    return ParseInteger<std::int64_t>(s).value_or(fallbackValue);
}

float ToFloat(std::string_view s, float fallbackValue) {
    return ParseDecimal<float>(s).value_or(fallbackValue);
}

double ToDouble(std::string_view s, double fallbackValue) {
    return ParseDecimal<double>(s).value_or(fallbackValue);
}

// Uses the same parser as ToByte, so it is true exactly when ToByte would not need its fallback.
// The tests below pair with their conversions in the same way.
bool IsByte(std::string_view s) {
    return ParseInteger<std::uint8_t>(s).has_value();
}
bool IsInt(std::string_view s) {
    return ParseInteger<std::int32_t>(s).has_value();
}
bool IsLong(std::string_view s) {
    return ParseInteger<std::int64_t>(s).has_value();
}
bool IsFloat(std::string_view s) {
    return ParseDecimal<float>(s).has_value();
}
bool IsDouble(std::string_view s) {
    return ParseDecimal<double>(s).has_value();
}

std::vector<std::int32_t> ToIntArray(std::string_view s, std::string_view separator,
                                     std::int32_t fallbackValue) {
    return ParseArray<std::int32_t>(
        s, separator, [&](std::string_view part) { return ToInt(part, fallbackValue); });
}

std::vector<float> ToFloatArray(std::string_view s, std::string_view separator,
                                float fallbackValue) {
    return ParseArray<float>(s, separator,
                             [&](std::string_view part) { return ToFloat(part, fallbackValue); });
}

}  // namespace Extensions::System
