/*
 * Fixes the text forms of XML values: how floats, integers and booleans are written and read, and
 * how character data is escaped and decoded. Most tests walk a table of inputs and expected
 * results, in which an empty optional or a null text stands for a refusal. Floats are also sent
 * through formatting and parsing together, to show that no bit is lost on the way.
 */
#include "services/storage/XmlText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace TesmaroSystem {
namespace {

TEST(XmlTextTest, FloatsTakeTheShortestRoundTripForm) {
    // The rows pin where the notation changes: 0.0001 and 100000000 are written plainly, 0.00001
    // and 1e9 with an exponent of at least two digits. Only the digits needed to read the value
    // back are kept: 123456789 is stored as the float 123456792, for which 12345679 is enough, and
    // a zero fills the last place.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {2.3f, "2.3"},
        {4.5f, "4.5"},
        {0.1f, "0.1"},
        {1.0f, "1"},
        {100.0f, "100"},
        {-60.0f, "-60"},
        {0.0015f, "0.0015"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.000012f, "-1.2E-05"},
        {123456.7f, "123456.7"},
        {1e8f, "100000000"},
        {123456789.0f, "123456790"},
        {1e9f, "1E+09"},
        {16777216.0f, "16777216"},
        {1.0f / 3.0f, "0.33333334"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatXmlFloat(c.value), c.text) << c.text;
}

TEST(XmlTextTest, EveryFormattedFloatReadsBackToTheSameBits) {
    // A sweep over the bit patterns, signs and both ends of the exponent range included.
    for (std::uint64_t bits = 1; bits <= 0xFFFFFFFFull; bits += 104729) {
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // The text "NaN" holds neither sign nor payload, so those bits could not come back.
        if (std::isnan(value))
            continue;
        std::string text = FormatXmlFloat(value);
        std::optional<float> back = ParseXmlFloat(text);
        ASSERT_TRUE(back) << text;
        // Comparing bits instead of values also catches a lost sign on zero, as -0 and 0 compare
        // equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), static_cast<std::uint32_t>(bits)) << text;
    }
}

TEST(XmlTextTest, FloatParsing) {
    // Outer white space and a leading plus are accepted. A decimal comma, hexadecimal and
    // lower-case "inf" are refused, and "1e50" is refused as out of range instead of becoming
    // infinity.
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"1.5", 1.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"-1e3", -1000.0f},
        {"1E+09", 1e9f},
        {" 2.3\n", 2.3f},
        {"+4.5", 4.5f},
        {"INF", INFINITY},
        {"-INF", -INFINITY},
        {"Infinity", INFINITY},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"inf", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1e50", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseXmlFloat(c.text), c.value) << '"' << c.text << '"';
    // NaN is unequal even to itself and -0 equals 0, so a table row could show neither; both need
    // a check of their own.
    EXPECT_TRUE(std::isnan(*ParseXmlFloat("NaN")));
    EXPECT_TRUE(std::signbit(*ParseXmlFloat("-0")));
}

TEST(XmlTextTest, IntegerParsing) {
    // The lowest value is written as a subtraction because 2147483648 does not fit an int before
    // the minus applies. One past the highest value is refused rather than wrapped, and a digit
    // outside ASCII is no digit here.
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"١", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseXmlInt32(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ParseXmlInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ParseXmlInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(FormatXmlInt64(946684800000), "946684800000");
}

TEST(XmlTextTest, BooleanParsing) {
    EXPECT_EQ(ParseXmlBool("true"), true);
    EXPECT_EQ(ParseXmlBool(" 1\n"), true);
    EXPECT_EQ(ParseXmlBool("false"), false);
    EXPECT_EQ(ParseXmlBool("0"), false);
    // The words are matched whole and in lower case: "True" and the bare "t" are refused.
    for (const char* bad : {"True", "yes", "", "2", "t"})
        EXPECT_EQ(ParseXmlBool(bad), std::nullopt);
    EXPECT_EQ(FormatXmlBool(true), "true");
    EXPECT_EQ(FormatXmlBool(false), "false");
}

TEST(XmlTextTest, EscapingKeepsEveryCharacterXml10Carries) {
    EXPECT_EQ(EscapeXmlText("a<b>&c \"'"), "a&lt;b&gt;&amp;c \"'");
    // An XML parser turns a raw carriage return with line feed into a line feed alone, so the
    // carriage return survives only as a reference. Line feed and tab stay raw.
    EXPECT_EQ(EscapeXmlText("x\r\ny\tz"), "x&#xD;\ny\tz");
    EXPECT_EQ(EscapeXmlText("ñ ]]>"), "ñ ]]&gt;");
    // Neither raw nor as a reference can a document carry these.
    EXPECT_EQ(EscapeXmlText("\x01\x1F"), std::nullopt);
    // These bytes are U+FFFE, which XML 1.0 excludes; U+FFFD, tested below, is allowed.
    EXPECT_EQ(EscapeXmlText("\xEF\xBF\xBE"), std::nullopt);
    // The length is given because a plain C string would end at the zero byte and hide it.
    EXPECT_EQ(EscapeXmlText(std::string_view("a\0b", 3)), std::nullopt);
    EXPECT_EQ(XmlTextProblem("ok \xEF\xBF\xBD"), "");
    EXPECT_EQ(XmlTextProblem("\x1F"), "holds the character U+001F, which XML 1.0 cannot carry");
}

TEST(XmlTextTest, DecodingResolvesOnlyPredefinedEntitiesAndCharacterReferences) {
    // Decoding accepts more than escaping produces: "&#1;" gives U+0001, which EscapeXmlText
    // refuses. Zero, surrogates such as D800 and numbers past 10FFFF are no characters and are
    // refused, as are a bare ampersand and a reference without its semicolon.
    const struct {
        const char* raw;
        const char* text;  // null: refused
    } cases[] = {
        {"plain", "plain"},
        {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"&#65;&#x42;&#x00043;", "ABC"},
        {"&#xF1;&#x20AC;&#x1F600;", "ñ€\xF0\x9F\x98\x80"},
        {"&#xD;&#1;", "\r\x01"},
        {"&foo;", nullptr},
        {"&#0;", nullptr},
        {"&#xD800;", nullptr},
        {"&#x110000;", nullptr},
        {"&#xZZ;", nullptr},
        {"&#;", nullptr},
        {"&;", nullptr},
        {"a & b", nullptr},
        {"tail &amp", nullptr},
    };
    for (const auto& c : cases) {
        std::string out, error;
        bool ok = DecodeXmlText(c.raw, out, error);
        if (c.text) {
            EXPECT_TRUE(ok) << c.raw << ": " << error;
            EXPECT_EQ(out, c.text) << c.raw;
        } else {
            EXPECT_FALSE(ok) << c.raw;
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace TesmaroSystem
