/*
 * Pins down the results of a library of text helpers: comparison, case changes, hashing,
 * splitting, and parsing of numbers, dates and time spans. Most tests run a table of inputs
 * against expected outputs and print the input when a row fails. The parsers do not throw on bad
 * text but return a fallback, so the tables use a fallback that no accepted row expects and read
 * it as the mark of a refusal. Text is UTF-8, and helpers that count or cut work in code points,
 * not bytes. Tests that depend on the current day or the local time zone use a fixture that fixes
 * both and restores the zone afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/Exceptions.h"
#include "foundation/system/StringExtensions.h"
#include "platform/engine/Calendar.h"
#include "platform/engine/Engine.h"

namespace {

using namespace Extensions::System;
using Strings = std::vector<std::string>;

// Case-insensitive tests upper-case every script, not only Latin, Greek and Cyrillic.
TEST(StringExtensionsTest, CaseInsensitiveComparisonsInEveryScript) {
    EXPECT_TRUE(EqualsIgnoreCase("\u0561\u0562", "\u0531\u0532"));      // Armenian
    EXPECT_TRUE(EqualsIgnoreCase("\u01C6\u01C8", "\u01C4\u01C7"));      // digraphs
    EXPECT_TRUE(ContainsIgnoreCase("X\u2170\u2171", "\u2160\u2161"));  // Roman numerals
    EXPECT_TRUE(ContainsIgnoreCase("\u24D0\u24D1!", "\u24B6\u24B7"));  // circled letters
    EXPECT_FALSE(EqualsIgnoreCase("\u00DF", "SS"));  // the simple mapping keeps sharp s
}

TEST(StringExtensionsTest, CaseInsensitiveComparisons) {
    EXPECT_TRUE(EqualsIgnoreCase("EN", "en"));
    EXPECT_TRUE(EqualsIgnoreCase("energyFromPopup", "ENERGYFROMPOPUP"));
    EXPECT_FALSE(EqualsIgnoreCase("en", "es"));
    EXPECT_TRUE(EqualsIgnoreCase("ÑANDÚ", "ñandú"));
    EXPECT_TRUE(ContainsIgnoreCase("Super Kick", "kick"));
    // An empty search text counts as contained.
    EXPECT_TRUE(ContainsIgnoreCase("Super Kick", ""));
    EXPECT_FALSE(ContainsIgnoreCase("Super Kick", "punch"));
}

TEST(StringExtensionsTest, UnescapeBasicTurnsOnlyNewlineAndTab) {
    struct Case {
        std::string in, out;
    };
    // The text is read from left to right and a backslash is consumed only when n or t follows it.
    // In the last row the first backslash is followed by another backslash, so it stays, and the
    // second one then pairs with n to give a newline. A doubled backslash is therefore not an
    // escape for a single one.
    const Case cases[] = {
        {R"(\n\t)", "\n\t"},
        {R"(line\nnext)", "line\nnext"},
        {R"(keep \r and \q)", R"(keep \r and \q)"},
        {R"(\)", R"(\)"},
        {R"(\\n)", "\\\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnescapeBasic(c.in), c.out) << c.in;
}

TEST(StringExtensionsTest, PascalAndCamelCase) {
    struct Case {
        std::string in, pascal, camel;
    };
    // Spaces, hyphens and apostrophes end a word and are dropped, while + and $ stay as part of
    // it. A word's first character is raised and the rest lowered, so "$c" keeps its small c
    // because its first character has no upper case. Camel case differs only in the first word.
    const Case cases[] = {
        {"the black knight", "TheBlackKnight", "theBlackKnight"},
        {"THE BLACK-KNIGHT", "TheBlackKnight", "theBlackKnight"},
        {"o'neil", "ONeil", "oNeil"},
        {"mk 2", "Mk2", "mk2"},
        {"  spaced   out  ", "SpacedOut", "spacedOut"},
        {"a+b $c", "A+b$c", "a+b$c"},
        {"josé ñúñez", "JoséÑúñez", "joséÑúñez"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToPascalCase(c.in), c.pascal) << c.in;
        EXPECT_EQ(ToCamelCase(c.in), c.camel) << c.in;
    }
}

TEST(StringExtensionsTest, Md5OfKnownStringsIsUpperCaseHex) {
    struct Case {
        std::string in, digest;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
        {"é", "66DDCD97CFDEABB2F6FB8A999B4BC76F"},  // the UTF-8 bytes C3 A9
    };
    for (const auto& c : cases) {
        const std::string digest = MD5AsString(c.in);
        ASSERT_EQ(digest.size(), 32u);
        EXPECT_EQ(digest.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(digest, c.digest) << c.in;
    }
    EXPECT_EQ(SHA256AsString("abc"),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
}

TEST(StringExtensionsTest, ByteArraysInEachEncoding) {
    EXPECT_EQ(ToByteArray("aé"), (std::vector<std::uint8_t>{'a', 0xC3, 0xA9}));
    // One character outside ASCII gives one question mark, although it takes two bytes in UTF-8.
    EXPECT_EQ(ToByteArray("aé", EncodingTypes::ASCII), (std::vector<std::uint8_t>{'a', '?'}));
    // UTF-16 is written low byte first and without a byte order mark. The last character, U+1F600,
    // becomes the surrogate pair D83D DE00, hence 3D D8 00 DE.
    EXPECT_EQ(ToByteArray("aé\xF0\x9F\x98\x80", EncodingTypes::UTF16),
              (std::vector<std::uint8_t>{'a', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_THROW(ToByteArray("a", static_cast<EncodingTypes>(7)),
                 Extensions::InvalidOperationException);
}

TEST(StringExtensionsTest, TruncateCountsCodePoints) {
    const std::string name24 = "Abcdefghijklmnopqrstuvwx";
    const std::string name25 = name24 + "y";
    EXPECT_EQ(Truncate(name24, 24), name24);
    EXPECT_EQ(Truncate(name25, 24), name24);
    EXPECT_EQ(Truncate("ñandú", 3), "ñan");
    EXPECT_EQ(Truncate("ab", 5), "ab");
    // The suffix counts towards the limit: 5 less the two dots leaves three characters of the
    // text.
    EXPECT_EQ(Truncate("abcdef", 5, ".."), "abc..");
    // With a suffix, a text of exactly the limit is cut too; only a shorter one, such as "abcd"
    // below, comes back whole. Without a suffix, a text of exactly the limit is kept, as name24
    // shows.
    EXPECT_EQ(Truncate("abcde", 5, ".."), "abc..");
    EXPECT_EQ(Truncate("abcd", 5, ".."), "abcd");
    EXPECT_THROW(Truncate("abc", -1), Extensions::ArgumentOutOfRangeException);
}

TEST(StringExtensionsTest, ToIntParsesOrFallsBack) {
    struct Case {
        std::string in;
        std::int32_t expected;
    };
    // White space around the number is ignored, but a sign must stand directly before the digits.
    // A value one past the 32-bit range takes the fallback instead of wrapping round, and digits
    // of other scripts are refused.
    const Case cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+3", 3},
        {"", -1},
        {"1.5", -1},
        {"12a", -1},
        {"- 5", -1},
        {"+-5", -1},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", -1},
        {"\t42\n", 42},
        {"0x10", -1},
        {"٣", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToInt(c.in, -1), c.expected) << c.in;
    EXPECT_EQ(ToInt("x"), 0);
    // This value needs more than 32 bits, so it would not survive a detour through the int parser.
    EXPECT_EQ(ToLong("1700000000123", -1), 1700000000123);
    EXPECT_EQ(ToByte("255"), 255);
    EXPECT_EQ(ToByte("256", 9), 9);
    EXPECT_TRUE(IsInt(" 5"));
    EXPECT_FALSE(IsLong("5L"));
}

TEST(StringExtensionsTest, ToIntArraySplitsTrimsAndParses) {
    struct Case {
        std::string in;
        std::string separator;
        std::vector<std::int32_t> expected;
    };
    // A piece that does not parse keeps its place as the fallback, so positions in the result
    // match positions in the text. A trailing separator therefore adds an entry, and an empty text
    // gives one. The separator is matched as a whole string: "1, 2,,3" splits at ", " into "1" and
    // "2,,3", and the second piece fails. An empty separator leaves the text in one piece.
    const Case cases[] = {
        {"12;3", ";", {12, 3}},         {"-1;3", ";", {-1, 3}},
        {"a;2", ";", {0, 2}},           {"", ";", {0}},
        {"3; 4;x;", ";", {3, 4, 0, 0}}, {"1;2", ";", {1, 2}},
        {"1, 2,,3", ", ", {1, 0}},      {"7", "", {7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToIntArray(c.in, c.separator), c.expected) << c.in;
    EXPECT_EQ(ToIntArray("a;1", ";", -1), (std::vector<std::int32_t>{-1, 1}));
}

TEST(StringExtensionsTest, DecimalsParseInvariantly) {
    struct Case {
        std::string in;
        double expected;
    };
    // The comma is neither a decimal point nor a group separator. A number too small for a double
    // reads as 0 and counts as parsed, while an exponent lacking digits on either side, or a
    // hexadecimal form, is refused.
    const Case cases[] = {
        {"1.5", 1.5},  {" -2.25e2 ", -225.0}, {".5", 0.5},  {"5.", 5.0},     {"1e-400", 0.0},
        {"1,5", -1.0}, {"1e", -1.0},          {"e5", -1.0}, {"0x1p3", -1.0}, {"", -1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDouble(c.in, -1.0), c.expected) << c.in;
    // 1e39 is beyond the largest float, about 3.4e38, and gives infinity instead of the fallback.
    EXPECT_TRUE(std::isinf(ToFloat("1e39")));
    EXPECT_TRUE(std::isinf(ToFloat("-Infinity")));
    EXPECT_TRUE(std::isnan(ToFloat("NaN")));
    EXPECT_EQ(ToFloatArray("1.5;x", ";"), (std::vector<float>{1.5f, 0.0f}));
}

TEST(StringExtensionsTest, DropAndPieces) {
    EXPECT_EQ(DropFirst("ñab"), "ab");
    EXPECT_EQ(DropLast("abñ"), "ab");
    // A count beyond the length empties the text and is not an error.
    EXPECT_EQ(DropFirst("abc", 5), "");
    EXPECT_EQ(DropLast("abc", 2), "a");
    EXPECT_EQ(DropFirst(""), "");
    EXPECT_THROW(DropFirst("abc", -1), Extensions::ArgumentOutOfRangeException);
    // An empty text comes back unchanged whatever the count.
    for (int count : {-1, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(DropFirst("", count), "") << count;
        EXPECT_EQ(DropLast("", count), "") << count;
    }
    // GetBefore stops at the first separator, while GetAfter starts behind the last one. A
    // separator that does not occur gives an empty text, not the whole input.
    EXPECT_EQ(GetBefore("key=value=x", "="), "key");
    EXPECT_EQ(GetBefore("key", "="), "");
    EXPECT_EQ(GetAfter("a.b.c", "."), "c");
    EXPECT_EQ(GetAfter("a.b.", "."), "");
    // The piece runs from the first opening mark to the last closing one, so inner marks stay in
    // it. When the closing mark comes first, the result is empty.
    EXPECT_EQ(GetBetween("[a][b]", "[", "]"), "a][b");
    EXPECT_EQ(GetBetween("]x[", "[", "]"), "");
    // A single string is a set of characters to remove, whereas a list holds whole parts. Below,
    // taking "ab" out of "abcabd" leaves "cd", and taking out "c" leaves "d".
    EXPECT_EQ(Remove("a-b_c", "-_"), "abc");
    const std::string parts[] = {"ab", "c"};
    EXPECT_EQ(Remove("abcabd", parts), "d");
    EXPECT_EQ(Reverse("añb"), "bña");
    // The characters at even positions come first (a, c, e), followed by those at odd positions
    // (b, d, f).
    EXPECT_EQ(Deinterleave("abcdef"), "acebdf");
    EXPECT_EQ(SortCharacters("cab"), "abc");
    // Case is ignored here, unlike in EqualsRange below, which needs an exact match with an entry
    // of the list.
    EXPECT_TRUE(IsPalindrome("Anna"));
    EXPECT_FALSE(IsPalindrome("ab"));
    const std::string list[] = {"x", "y"};
    EXPECT_TRUE(EqualsRange("y", list));
    EXPECT_FALSE(EqualsRange("Y", list));
}

TEST(StringExtensionsTest, CapitalizeAndRegularCase) {
    // Capitalize touches the first letter alone; CapitalizeStrict also lowers the rest.
    EXPECT_EQ(Capitalize("éCOLE"), "ÉCOLE");
    EXPECT_EQ(CapitalizeStrict("éCOLE"), "École");
    EXPECT_EQ(ToRegularCase("HelloWorld"), "Hello world");
    EXPECT_EQ(Capitalize(""), "");
}

TEST(StringExtensionsTest, Splitting) {
    EXPECT_EQ(SplitWords("the  black-knight!"), (Strings{"the", "black", "knight"}));
    // Punctuation of every script separates words; a letter modifier does not.
    struct Case {
        const char* text;
        Strings words;
    };
    const Case cases[] = {
        {"a\u060Cb", {"a", "b"}},        // Arabic comma
        {"a\u0964b", {"a", "b"}},        // Devanagari danda
        {"a\u05BEb", {"a", "b"}},        // Hebrew maqaf
        {"a\uFE50b\u2E52c", {"a", "b", "c"}},  // small comma, Tironian et
        {"a\u2E2Fb", {"a\u2E2Fb"}},     // vertical tilde, a letter
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitWords(c.text), c.words) << c.text;
    // Empty lines are dropped by default, including the one after a final newline; the None option
    // keeps them.
    EXPECT_EQ(SplitLines("a\n\nb\n"), (Strings{"a", "b"}));
    EXPECT_EQ(SplitLines("a\n\nb", StringSplitOptions::None), (Strings{"a", "", "b"}));
    // A string of separators means each of its characters splits, while the list further down
    // holds whole separators such as "--".
    EXPECT_EQ(SplitAndTrim(" a , b ;c ", ",;"), (Strings{"a", "b", "c"}));
    // The limit caps the number of pieces, and the last one keeps the remaining text unsplit.
    EXPECT_EQ(SplitAndTrim("a, b, c", ",", 2), (Strings{"a", "b, c"}));
    const std::string separators[] = {"--", "-"};
    EXPECT_EQ(SplitAndTrim("a--b-c", separators), (Strings{"a", "b", "c"}));
    EXPECT_EQ(SplitByPredicate("a1b22c", [](char32_t c) { return c >= '0' && c <= '9'; }),
              (Strings{"a", "b", "c"}));
}

TEST(StringExtensionsTest, CaesarShiftsUtf16Units) {
    struct Case {
        std::string in;
        std::int16_t shift;
        std::string out;
    };
    // Each UTF-16 unit shifts on its own, and a result outside 0 to 65535 is brought back by
    // 65535, not 65536. For the pair, D83D DE00 plus 1 on each half gives D83E DE01, which is
    // U+1FA01.
    const Case cases[] = {
        {"abc", 1, "bcd"},
        {"bcd", -1, "abc"},
        {"z", 0, "z"},
        {"a", -98, "\uFFFE"},             // 97 − 98 = −1, plus 65535
        {"\uFFFF", 1, "\u0001"},          // 65536, less 65535
        {"\U0001F600", 1, "\U0001FA01"},  // both halves of the pair move, and stay a pair
        {"\uD7FF", 1, "\xED\xA0\x80"},    // a lone surrogate, written as its unit says
        {"\xED\xA0\x80", -1, "\uD7FF"},   // and read back as that unit
        {"\xFF", 0, "\uFFFD"},            // invalid input bytes read as U+FFFD
    };
    for (const auto& c : cases)
        EXPECT_EQ(Caesar(c.in, c.shift), c.out) << c.in << " " << c.shift;
    const std::string secret = "Hola, ¿qué tal?";
    // The units of this text are all below 256, so a shift of 1000 never leaves the range and the
    // opposite shift restores it exactly.
    EXPECT_EQ(Caesar(Caesar(secret, 1000), -1000), secret);
}

TEST(StringExtensionsTest, CapitalizeInACulture) {
    const CultureInfo& es = CultureInfo::GetCultureInfo("es");
    // The lookup ignores case, and the culture reports its name in lower case, as the last check
    // shows.
    const CultureInfo& en = CultureInfo::GetCultureInfo("EN");
    EXPECT_EQ(Capitalize("élan vital", es), "Élan vital");
    EXPECT_EQ(Capitalize("iNDIA", en), "INDIA");
    EXPECT_EQ(CapitalizeStrict("iNDIA", en), "India");
    EXPECT_EQ(CapitalizeStrict("ÑANDÚ", CultureInfo::InvariantCulture()), "Ñandú");
    EXPECT_EQ(Capitalize("", es), "");
    EXPECT_EQ(en.Name(), "en");
}

TEST(StringExtensionsTest, DatesInTheStandardForms) {
    using Extensions::DateTime;
    using Extensions::DateTimeKind;
    struct Case {
        const char* text;
        DateTime expected;
    };
    // No accepted row may expect this date, because the loop takes it as the mark of a refused
    // text and derives the IsDateTime result from it.
    const DateTime fallback(1999, 12, 31);
    // Slashed dates put the month first, so 01/02/2000 is 2 January. A month and year alone mean
    // the first of that month. A fraction takes up to seven digits, the last worth one tick:
    // .1234567 is 1234567 ticks and .5 is 500 milliseconds, while eight digits are refused.
    const Case cases[] = {
        {"01/02/2000", DateTime(2000, 1, 2)},
        {"1/2/2000 3:04", DateTime(2000, 1, 2, 3, 4)},
        {"01/02/2000 13:14:15", DateTime(2000, 1, 2, 13, 14, 15)},
        {"Sunday, 02 January 2000", DateTime(2000, 1, 2)},
        {"sunday, 02 january 2000 13:14:15", DateTime(2000, 1, 2, 13, 14, 15)},
        {"2000 February", DateTime(2000, 2, 1)},
        {"2000-01-02T03:04:05", DateTime(2000, 1, 2, 3, 4, 5)},
        {"  2000-01-02 03:04:05  ", DateTime(2000, 1, 2, 3, 4, 5)},
        {"2000-01-02", DateTime(2000, 1, 2)},
        {"2000-01-02T03:04:05.1234567", DateTime(2000, 1, 2, 3, 4, 5).AddTicks(1234567)},
        {"2000-01-02T03:04:05.5", DateTime(2000, 1, 2, 3, 4, 5, 500)},
        {"Monday, 02 January 2000", fallback},  // the day name does not match
        {"02/30/2000", fallback},
        {"2000-13-01", fallback},
        {"2000-01-02T03:04:05.12345678", fallback},
        {"", fallback},
        {"yesterday", fallback},
    };
    for (const auto& c : cases) {
        const DateTime parsed = ToDateTime(c.text, fallback);
        EXPECT_EQ(parsed, c.expected) << c.text << " gave " << parsed.ToString();
        EXPECT_EQ(IsDateTime(c.text), !(c.expected == fallback)) << c.text;
        if (!(c.expected == fallback)) {
            EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified) << c.text;
        }
    }
    EXPECT_EQ(ToDateTime("not a date"), DateTime(2000, 1, 1));

    // Readings with a zone come back as local time.
    const DateTime utc(2000, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    for (const char* text : {"2000-01-02T03:04:05Z", "2000-01-02 03:04:05Z",
                             "2000-01-02T04:34:05+01:30", "Sun, 02 Jan 2000 03:04:05 GMT"}) {
        const DateTime parsed = ToDateTime(text);
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Local) << text;
        EXPECT_EQ(parsed.ToUniversalTime(), utc) << text;
    }
}

// Dates read under a chosen time zone (a POSIX zone text: "UTC+5" lies five hours west) with the
// calendar at 2000-01-02 12:00 UTC.
class DateParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because setenv may invalidate the pointer from getenv. An unset
        // variable is kept apart from an empty one, so that TearDown can unset it again.
        const char* tz = std::getenv("TZ");
        saved_ = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        UseZone("UTC0");
        Engine::Calendar::SetUtcMilliseconds(946814400000);
    }
    // The environment belongs to the whole process, so a zone left behind would reach the tests
    // that run afterwards.
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Without tzset the C library may go on using the zone it loaded earlier.
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    // Built with the fixture before SetUp and destroyed after TearDown, so it exists while the
    // calendar is set and read.
    Engine::Runtime runtime_;
    std::optional<std::string> saved_;
};

// The other standard forms: a time alone is today at that time, and the designators, the
// year-first and month-name forms and lower-case letters are read.
TEST_F(DateParseTest, FurtherStandardForms) {
    using Extensions::DateTime;
    using Extensions::DateTimeKind;
    struct Case {
        const char* text;
        DateTime expected;
    };
    const DateTime fallback(1999, 12, 31);
    // A time without a date falls on the calendar's day, 2 January 2000. At 12 am the hour becomes
    // 0, at 12 PM it stays 12, and other PM hours gain 12, so 3 PM is 15:00. An hour alone needs
    // the designator: "3" is refused.
    const Case cases[] = {
        {"13:14", DateTime(2000, 1, 2, 13, 14)},
        {"13:14:15.5", DateTime(2000, 1, 2, 13, 14, 15, 500)},
        {"1:02 PM", DateTime(2000, 1, 2, 13, 2)},
        {"12:30 am", DateTime(2000, 1, 2, 0, 30)},
        {"12:00PM", DateTime(2000, 1, 2, 12, 0)},
        {"3 PM", DateTime(2000, 1, 2, 15, 0)},
        {"1/2/2000 3:04:05 PM", DateTime(2000, 1, 2, 15, 4, 5)},
        {"2000/01/02", DateTime(2000, 1, 2)},
        {"2000/1/2 13:14", DateTime(2000, 1, 2, 13, 14)},
        {"February 2000", DateTime(2000, 2, 1)},
        {"feb 2000", DateTime(2000, 2, 1)},
        {"02 Jan 2000", DateTime(2000, 1, 2)},
        {"2 January 2000 13:14:15", DateTime(2000, 1, 2, 13, 14, 15)},
        {"2000-01-02t03:04:05", DateTime(2000, 1, 2, 3, 4, 5)},
        {"13 PM", fallback},
        {"3", fallback},
        {"2000/13/01", fallback},
        {"02 Foo 2000", fallback},
        {"February 20000", fallback},
    };
    for (const auto& c : cases) {
        const DateTime parsed = ToDateTime(c.text, fallback);
        EXPECT_EQ(parsed, c.expected) << c.text << " gave " << parsed.ToString();
        if (!(c.expected == fallback)) {
            EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified) << c.text;
        }
    }
}

TEST_F(DateParseTest, ZoneOffsetsInEveryFormUpToFourteenHours) {
    using Extensions::DateTime;
    using Extensions::DateTimeKind;
    const DateTime fallback(1999, 12, 31);
    const DateTime utc(2000, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    // These texts all name one instant. For example, 17:04:05 less 14 hours is 03:04:05, and
    // 13:04:05 on 1 January plus 14 hours is 03:04:05 on the 2nd.
    for (const char* text : {"2000-01-02T03:04:05z", "2000-01-02T04:34:05+0130",
                             "2000-01-02T17:04:05+14:00", "2000-01-01T13:04:05-14:00",
                             "2000-01-02T05:04:05+02", "2000/01/02 03:04:05 GMT",
                             "1/2/2000 3:04:05 AM -00:00"}) {
        const DateTime parsed = ToDateTime(text, fallback);
        // The fixture's zone is UTC, so the local reading shows the same clock time as utc.
        // Equality holds although one is Local and the other Utc, which is why the kind has its
        // own check.
        EXPECT_EQ(parsed, utc) << text << " gave " << parsed.ToString();
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Local) << text;
    }
    EXPECT_EQ(ToDateTime("13:14Z", fallback), DateTime(2000, 1, 2, 13, 14));
    // The limit applies to hours and minutes together, so 14:01 is already too far. An offset of
    // three digits is not a known form.
    for (const char* text : {"2000-01-02T03:04:05+14:01", "2000-01-02T03:04:05-14:59",
                             "2000-01-02T03:04:05+15:00", "2000-01-02T03:04:05+1460",
                             "2000-01-02T03:04:05+123"})
        EXPECT_EQ(ToDateTime(text, fallback), fallback) << text;
}

// Near the ends of the range the UTC instant may lie beyond them while the local reading does not.
TEST_F(DateParseTest, LocalResultInRangeIsAcceptedAtTheEnds) {
    using Extensions::DateTime;
    using Extensions::DateTimeKind;
    const DateTime fallback(1999, 12, 31);
    struct Case {
        const char* zone;
        const char* text;
        DateTime expected;
    };
    // Both offsets have to be applied before the range is checked. In the first row UTC is
    // 00:59:59 in year 10000, but five hours west it is 19:59:59 on the last valid day. In the
    // second, UTC is 23:00 before year 1, and two hours east it is 01:00 on the first day. The
    // last two rows stay outside in local time as well, so they are refused.
    const Case cases[] = {
        {"UTC+5", "9999-12-31T23:59:59-01:00", DateTime(9999, 12, 31, 19, 59, 59)},
        {"UTC-2", "0001-01-01T00:00:00+01:00", DateTime(1, 1, 1, 1, 0, 0)},
        {"UTC-2", "9999-12-31T23:59:59-01:00", fallback},
        {"UTC+5", "0001-01-01T00:00:00+01:00", fallback},
    };
    for (const auto& c : cases) {
        UseZone(c.zone);
        const DateTime parsed = ToDateTime(c.text, fallback);
        EXPECT_EQ(parsed, c.expected) << c.zone << " " << c.text << " gave " << parsed.ToString();
        if (!(c.expected == fallback)) {
            EXPECT_EQ(parsed.Kind(), DateTimeKind::Local) << c.zone << " " << c.text;
        }
    }
}

TEST(StringExtensionsTest, TimeSpansInTheStandardForms) {
    using Extensions::TimeSpan;
    constexpr std::int64_t s = TimeSpan::TicksPerSecond;
    struct Case {
        const char* text;
        std::int64_t ticks;
    };
    // Marks a refused text, so no accepted row may come to -42 ticks.
    const TimeSpan fallback{-42};
    // A lone number is days, two fields are hours and minutes, and days may precede the hours with
    // a dot or a colon. A fraction needs seconds before it, so "1:02.5" is refused. The two long
    // rows reach the ends of the 64-bit tick range: the lowest value is one tick further from zero
    // than the highest, so a final 8 is accepted with a minus sign and refused without it.
    const Case cases[] = {
        {"5", 5 * TimeSpan::TicksPerDay},
        {"01:02", (60 + 2) * 60 * s},
        {"1:02:03", (3600 + 120 + 3) * s},
        {"1.02:03:04.5", TimeSpan::TicksPerDay + (7200 + 180 + 4) * s + s / 2},
        {"1:02:03:04", TimeSpan::TicksPerDay + (7200 + 180 + 4) * s},
        {" -00:00:01 ", -s},
        {"00:00:00.0000001", 1},
        {"10675199", 10675199 * TimeSpan::TicksPerDay},
        {"-10675199.02:48:05.4775808", std::numeric_limits<std::int64_t>::min()},
        {"10675199.02:48:05.4775807", std::numeric_limits<std::int64_t>::max()},
        {"10675199.02:48:05.4775808", -42},
        {"-10675199.02:48:05.4775809", -42},
        {"24:00", -42},
        {"1:60", -42},
        {"1:02:60", -42},
        {"10675200", -42},
        {"1.02", -42},
        {"1:02.5", -42},
        {"", -42},
        {"abc", -42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToTimeSpan(c.text, fallback).Ticks(), c.ticks) << c.text;
        EXPECT_EQ(IsTimeSpan(c.text), c.ticks != -42) << c.text;
    }
    EXPECT_EQ(ToTimeSpan("junk").Ticks(), 0);
}

}  // namespace
