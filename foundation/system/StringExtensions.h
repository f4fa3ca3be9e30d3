#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/system/CultureInfo.h"

// Operations on UTF-8 strings, the string first. Where they count characters they count code
// points; case mappings are culture-independent; parsing never depends on the machine's locale.
namespace Extensions::System {

enum class EncodingTypes { ASCII = 0, UTF8 = 1, UTF16 = 2 };

enum class StringSplitOptions { None = 0, RemoveEmptyEntries = 1 };

// Comparison and search
bool EqualsIgnoreCase(std::string_view s, std::string_view other);
bool ContainsIgnoreCase(std::string_view s, std::string_view substring);
bool EqualsRange(std::string_view s, std::span<const std::string> list);
bool IsPalindrome(std::string_view s);
// The Levenshtein distance in characters (StringUtil::EditDistance).
std::int32_t EditDistanceTo(std::string_view s, std::string_view t);

// Adds shift to every UTF-16 unit of the text; a sum above 65535 has 65535 taken off, one below
// 0 has 65535 added. The units are written back as they come out: a pair of surrogates as its
// character, a lone surrogate as its own three-byte sequence (not valid UTF-8, but it reads back
// here as the same unit, so a shifted text can be shifted back). Invalid bytes of the input read
// as U+FFFD.
std::string Caesar(std::string_view source, std::int16_t shift);

// Escapes: backslash-n becomes a line feed, then backslash-t a tab; nothing else.
std::string UnescapeBasic(std::string_view s);

// Casing. ToPascalCase splits at white space and punctuation and capitalises each word:
// "the black knight" and "THE BLACK-KNIGHT" give "TheBlackKnight", "mk 2" gives "Mk2".
std::string ToPascalCase(std::string_view s);
std::string ToCamelCase(std::string_view s);
std::string Capitalize(std::string_view s);
std::string CapitalizeStrict(std::string_view s);
std::string Capitalize(std::string_view s, const CultureInfo& culture);
std::string CapitalizeStrict(std::string_view s, const CultureInfo& culture);
// "HelloWorld" gives "Hello world".
std::string ToRegularCase(std::string_view s);

// Digests of the text's bytes in the given encoding, and their upper-case hexadecimal form.
std::vector<std::uint8_t> MD5(std::string_view s, EncodingTypes encoding = EncodingTypes::UTF8);
std::vector<std::uint8_t> SHA256(std::string_view s, EncodingTypes encoding = EncodingTypes::UTF8);
std::string MD5AsString(std::string_view s, EncodingTypes encoding = EncodingTypes::UTF8);
std::string SHA256AsString(std::string_view s, EncodingTypes encoding = EncodingTypes::UTF8);
std::vector<std::uint8_t> ToByteArray(std::string_view s);
// ASCII writes '?' for every code point above 127; UTF16 is little-endian without a mark. Any
// other value throws InvalidOperationException.
std::vector<std::uint8_t> ToByteArray(std::string_view s, EncodingTypes encoding);

// Shortening; counts are in code points, and a negative count throws
// ArgumentOutOfRangeException, except that the Drop forms give an empty text back unchanged.
std::string Truncate(std::string_view s, std::int32_t charCount);
std::string Truncate(std::string_view s, std::int32_t charCount, std::string_view suffix);
std::string DropFirst(std::string_view s);
std::string DropLast(std::string_view s);
std::string DropFirst(std::string_view s, std::int32_t count);
std::string DropLast(std::string_view s, std::int32_t count);

// Pieces
std::string GetBefore(std::string_view s, std::string_view sub);
std::string GetAfter(std::string_view s, std::string_view sub);
std::string GetBetween(std::string_view s, std::string_view first, std::string_view second);
std::string Remove(std::string_view s, std::string_view charList);
std::string Remove(std::string_view value, std::span<const std::string> stringList);
std::string Reverse(std::string_view s);
std::string Deinterleave(std::string_view s);
std::string SortCharacters(std::string_view s);
std::string SortCharacters(std::string_view s, const std::function<bool(char32_t, char32_t)>& less);

// Splitting
std::vector<std::string> SplitByPredicate(
    std::string_view s, const std::function<bool(char32_t)>& predicate,
    StringSplitOptions options = StringSplitOptions::RemoveEmptyEntries);
std::vector<std::string> SplitWords(std::string_view s);
std::vector<std::string> SplitLines(
    std::string_view s, StringSplitOptions options = StringSplitOptions::RemoveEmptyEntries);
// Splits at any of the separator strings (the earliest match, the first listed on a tie), at most
// count parts, then trims white space off every part.
std::vector<std::string> SplitAndTrim(std::string_view s, std::span<const std::string> separators,
                                      std::int32_t count = std::numeric_limits<std::int32_t>::max(),
                                      StringSplitOptions options = StringSplitOptions::None);
// As above with every code point of separatorChars a separator.
std::vector<std::string> SplitAndTrim(std::string_view s, std::string_view separatorChars,
                                      std::int32_t count = std::numeric_limits<std::int32_t>::max(),
                                      StringSplitOptions options = StringSplitOptions::None);

// Parsing. Integers: optional ASCII white space at both ends, an optional sign and decimal
// digits. Decimals also take a decimal point and an exponent. Anything else, or a value out of
// range, gives the fallback.
std::uint8_t ToByte(std::string_view s, std::uint8_t fallbackValue = 0);
std::int32_t ToInt(std::string_view s, std::int32_t fallbackValue = 0);
std::int64_t ToLong(std::string_view s, std::int64_t fallbackValue = 0);
float ToFloat(std::string_view s, float fallbackValue = 0.0f);
double ToDouble(std::string_view s, double fallbackValue = 0.0);
bool IsByte(std::string_view s);
bool IsInt(std::string_view s);
bool IsLong(std::string_view s);
bool IsFloat(std::string_view s);
bool IsDouble(std::string_view s);

// Dates in the invariant culture's standard forms, optionally with white space around:
// "MM/dd/yyyy" and "yyyy/MM/dd" (one-digit month and day accepted), "dddd, dd MMMM yyyy",
// "dd MMMM yyyy" (a one-digit day and three-letter months too), "yyyy-MM-dd" with a "T", "t" or
// blank before its time ("s", "O"), each optionally followed by a time, and "MMMM yyyy" or
// "yyyy MMMM" (the first of the month). A time is "H:mm", "H:mm:ss" or "H:mm:ss" with up to
// seven decimals, or an hour alone with AM or PM after it (either case, blank optional); a
// time alone is today at that time. Names are English, in any case, and a day name must match
// the date. A reading that carries its zone ("Z" or "z", " GMT", "+01", "+01:00", "+0100", at
// most 14:00 either way) is converted to local time, of local kind, and is taken as long as
// that local reading lies in the range of dates; any other is of unspecified kind. Anything
// else, a month and day without a year among it, gives the fallback (by default 2000-01-01).
DateTime ToDateTime(std::string_view s);
DateTime ToDateTime(std::string_view s, const DateTime& fallbackValue);
bool IsDateTime(std::string_view s);
// Lengths of time in the invariant culture's forms: an optional minus, then days alone ("5"),
// "[d.]hh:mm[:ss[.fffffff]]" or "d:hh:mm:ss[.fffffff]", with hours below 24 and minutes and
// seconds below 60; anything else, or a length out of range, gives the fallback (by default 0).
TimeSpan ToTimeSpan(std::string_view s);
TimeSpan ToTimeSpan(std::string_view s, TimeSpan fallbackValue);
bool IsTimeSpan(std::string_view s);

// Splits at every occurrence of the separator (empty parts kept), trims each part and parses it:
// "3; 4;x;" gives 3, 4, 0, 0 and the empty text one 0.
std::vector<std::int32_t> ToIntArray(std::string_view s, std::string_view separator,
                                     std::int32_t fallbackValue = 0);
std::vector<float> ToFloatArray(std::string_view s, std::string_view separator,
                                float fallbackValue = 0.0f);

}  // namespace Extensions::System
