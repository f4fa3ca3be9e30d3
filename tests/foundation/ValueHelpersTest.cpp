#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/attributes/DrawAsReorderableListAttribute.h"
#include "foundation/attributes/FloatRangeBoundsAttribute.h"
#include "foundation/attributes/LimitedAttribute.h"
#include "foundation/attributes/PositiveAttribute.h"
#include "foundation/attributes/WarningIfNullAttribute.h"
#include "foundation/system/BoolExtensions.h"
#include "foundation/system/CharExtensions.h"
#include "foundation/system/EnumExtensions.h"
#include "foundation/system/LinkedIntegerAttribute.h"
#include "foundation/system/LinkedStringAttribute.h"
#include "foundation/system/SpecificArrayExtensions.h"
#include "foundation/system/StatisticsExtensions.h"
#include "foundation/system/StringExtensions.h"
#include "foundation/system/StringUtil.h"

enum class Shade { Dark = 0, Light = 1, Bright = 2 };
// Read, Write and Execute take one bit each and All is their union, 1 + 2 + 4 = 7, so one value
// can be a named member and a combination at once.
enum class Access : std::uint8_t { None = 0, Read = 1, Write = 2, Execute = 4, All = 7 };

// Both specialisations stand at global scope because a template can be specialised only from a
// namespace that encloses it, and they have to be seen before the first use that would instantiate
// the table.
template <>
struct Extensions::System::EnumTable<Shade> {
    static const std::vector<EnumMember<Shade>>& Members() {
        // A local static is built on the first call and then shared, so the returned reference and
        // the attribute pointers in it stay valid between calls.
        static const std::vector<EnumMember<Shade>> members = {
            {Shade::Dark, "Dark", {std::make_shared<DescriptionAttribute>("Almost black")}},
            {Shade::Light, "Light", {std::make_shared<LinkedIntegerAttribute>(3)}},
            {Shade::Bright,
             "Bright",
             {std::make_shared<LinkedStringAttribute>("glow"),
              std::make_shared<DescriptionAttribute>("Shining")}},
        };
        return members;
    }
};

template <>
struct Extensions::System::EnumTable<Access> {
    // Marks the enum as a set of flags, the case in which 3 is written as "Read, Write".
    static constexpr bool Flags = true;
    static const std::vector<EnumMember<Access>>& Members() {
        static const std::vector<EnumMember<Access>> members = {
            {Access::None, "None", {}},
            {Access::Read, "Read", {}},
            {Access::Write, "Write", {std::make_shared<DescriptionAttribute>("May change")}},
            {Access::Execute, "Execute", {}},
            {Access::All, "All", {}},
        };
        return members;
    }
};

namespace {

using namespace Extensions::System;

TEST(BoolExtensionsTest, Values) {
    EXPECT_FALSE(Toggled(true));
    EXPECT_EQ(ToCustomString(true, "on", "off"), "on");
    EXPECT_EQ(ToCustomString(false, "on", "off"), "off");
    EXPECT_EQ(Map(false, 1.5, 2.5), 2.5);
    EXPECT_EQ(ToFloat(true), 1.0f);
    EXPECT_EQ(ToInt(false), 0);
    // The text parsers are not taken over by the bool forms.
    EXPECT_EQ(ToInt("12"), 12);
    EXPECT_EQ(ToFloat("1.5"), 1.5f);
}

TEST(CharExtensionsTest, Categories) {
    struct Case {
        char32_t c;
        bool letter, digit, upper, lower, vowel, consonant;
    };
    // Accented vowels count as vowels, and in these rows a letter that is not one is a consonant.
    // The ideograph has no case, so it is a letter that is neither upper nor lower.
    const Case cases[] = {
        {U'b', true, false, false, true, false, true},
        {U'A', true, false, true, false, false, true},  // upper-case vowels are consonants
        {U'E', true, false, true, false, false, true},
        {U'á', true, false, false, true, true, false},
        {U'ü', true, false, false, true, true, false},
        {U'ñ', true, false, false, true, false, true},
        {U'1', false, true, false, false, false, false},
        {U'٣', false, true, false, false, false, false},  // Arabic-Indic three
        {U'Ж', true, false, true, false, false, true},
        {U'ß', true, false, false, true, false, true},
        {U'中', true, false, false, false, false, true},
        {U'-', false, false, false, false, false, false},
        {U' ', false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // A failing row is reported by its code point number.
        const auto code = static_cast<std::uint32_t>(c.c);
        EXPECT_EQ(IsLetter(c.c), c.letter) << code;
        EXPECT_EQ(IsDigit(c.c), c.digit) << code;
        EXPECT_EQ(IsLetterOrDigit(c.c), c.letter || c.digit) << code;
        EXPECT_EQ(IsUpper(c.c), c.upper) << code;
        EXPECT_EQ(IsLower(c.c), c.lower) << code;
        EXPECT_EQ(IsVowel(c.c), c.vowel) << code;
        EXPECT_EQ(IsConsonant(c.c), c.consonant) << code;
    }
    EXPECT_TRUE(IsWhitespace(U'\t'));
    EXPECT_TRUE(IsWhitespace(U'\u00A0'));
    EXPECT_FALSE(IsWhitespace(U'x'));
}

// Classes and simple case mappings of scripts beyond Latin, basic Greek and Cyrillic.
TEST(CharExtensionsTest, EveryScriptsClassesAndCase) {
    struct Case {
        char32_t c;
        bool letter, digit, upper, lower;
        char32_t upperCase, lowerCase;
    };
    const Case cases[] = {
        {U'\u0180', true, false, false, true, U'\u0243', U'\u0180'},  // Latin Extended-B
        {U'\u01C6', true, false, false, true, U'\u01C4', U'\u01C6'},  // dz digraph
        {U'\u01C8', true, false, false, false, U'\u01C7', U'\u01C9'},  // title-case Lj
        {U'\u0561', true, false, false, true, U'\u0531', U'\u0561'},  // Armenian
        {U'\u10D0', true, false, false, true, U'\u1C90', U'\u10D0'},  // Georgian
        {U'\u2C30', true, false, false, true, U'\u2C00', U'\u2C30'},  // Glagolitic
        {U'\u2C80', true, false, true, false, U'\u2C80', U'\u2C81'},  // Coptic
        {U'\u13A0', true, false, true, false, U'\u13A0', U'\uAB70'},  // Cherokee
        {U'\u24D0', false, false, false, false, U'\u24B6', U'\u24D0'},  // circled a
        {U'\u2170', false, false, false, false, U'\u2160', U'\u2170'},  // small Roman one
        {U'\u1200', true, false, false, false, U'\u1200', U'\u1200'},  // Ethiopic
        {U'\u0B85', true, false, false, false, U'\u0B85', U'\u0B85'},  // Tamil
        {U'\u2E2F', true, false, false, false, U'\u2E2F', U'\u2E2F'},  // letter modifier
        {U'\U0001E950', false, true, false, false, U'\U0001E950', U'\U0001E950'},  // Adlam 0
        {U'\U00010428', true, false, false, true, U'\U00010400', U'\U00010428'},  // Deseret
    };
    for (const auto& c : cases) {
        const auto code = static_cast<std::uint32_t>(c.c);
        EXPECT_EQ(IsLetter(c.c), c.letter) << code;
        EXPECT_EQ(IsDigit(c.c), c.digit) << code;
        EXPECT_EQ(IsLetterOrDigit(c.c), c.letter || c.digit) << code;
        EXPECT_EQ(IsUpper(c.c), c.upper) << code;
        EXPECT_EQ(IsLower(c.c), c.lower) << code;
        EXPECT_EQ(static_cast<std::uint32_t>(ToUpper(c.c)), static_cast<std::uint32_t>(c.upperCase))
            << code;
        EXPECT_EQ(static_cast<std::uint32_t>(ToLower(c.c)), static_cast<std::uint32_t>(c.lowerCase))
            << code;
        for (const char* name : {"", "en", "es"}) {
            const CultureInfo& culture = CultureInfo::GetCultureInfo(name);
            EXPECT_EQ(ToUpper(c.c, culture), c.upperCase) << code << " " << name;
            EXPECT_EQ(ToLower(c.c, culture), c.lowerCase) << code << " " << name;
        }
    }
}

TEST(CharExtensionsTest, CaseAndRepeat) {
    EXPECT_EQ(ToUpper(U'é'), U'É');
    EXPECT_EQ(ToLower(U'Ñ'), U'ñ');
    for (const char* name : {"", "en", "es"}) {
        const CultureInfo& culture = CultureInfo::GetCultureInfo(name);
        EXPECT_EQ(ToUpper(U'i', culture), U'I') << name;
        EXPECT_EQ(ToLower(U'I', culture), U'i') << name;
    }
    EXPECT_THROW(CultureInfo::GetCultureInfo("tr"), Extensions::ArgumentException);
    // One ñ takes two bytes in UTF-8, so whole characters are repeated and not bytes. A count of 0
    // is valid, a negative one is not.
    EXPECT_EQ(Repeat(U'ñ', 3), "ñññ");
    EXPECT_EQ(Repeat(U'x', 0), "");
    EXPECT_THROW(Repeat(U'x', -1), Extensions::ArgumentOutOfRangeException);
}

// Values that are no character have no UTF-8 form to repeat.
TEST(CharExtensionsTest, RepeatRefusesValuesThatAreNoCharacter) {
    for (char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}})
        for (int count : {0, 1, 3})
            EXPECT_THROW(Repeat(c, count), Extensions::ArgumentOutOfRangeException)
                << static_cast<std::uint32_t>(c) << " x " << count;
    EXPECT_EQ(Repeat(U'\U0010FFFF', 2), "\xF4\x8F\xBF\xBF\xF4\x8F\xBF\xBF");
}

TEST(StringUtilTest, EditDistance) {
    struct Case {
        const char* s;
        const char* t;
        int distance;
    };
    // flaw becomes lawn by dropping the f and adding an n, 2 steps. The ñ is two bytes long, yet
    // añb is 1 away from anb, so characters are counted and not bytes. Case matters, as a and A
    // show.
    const Case cases[] = {
        {"flaw", "lawn", 2},      {"", "abc", 3},      {"abc", "", 3},    {"a", "A", 1},
        {"kitten", "sitting", 3}, {"same", "same", 0}, {"añb", "anb", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::EditDistance(c.s, c.t), c.distance) << c.s << " / " << c.t;
        EXPECT_EQ(EditDistanceTo(c.s, c.t), c.distance) << c.s << " / " << c.t;
    }
}

TEST(StringUtilTest, AnagramAndPlaceholder) {
    // Case is ignored but blanks and punctuation count: the trailing blank makes 7 characters
    // against 6.
    EXPECT_TRUE(StringUtil::Anagram("Listen", "Silent"));
    EXPECT_FALSE(StringUtil::Anagram("Listen", "Silent "));
    EXPECT_TRUE(StringUtil::Anagram("a b!", "!b a"));

    // The length of 40 includes the blanks, and five words need at most four of them as
    // separators.
    const std::string text = StringUtil::Placeholder(40, 5);
    ASSERT_EQ(text.size(), 40u);
    int blanks = 0;
    for (char c : text) {
        if (c == ' ')
            ++blanks;
        else
            EXPECT_TRUE(c >= '0' && c <= '|') << c;
    }
    EXPECT_LE(blanks, 4);
    // Length 0 goes with one word but not with two, while a word count of 0 still gives the full
    // length.
    EXPECT_EQ(StringUtil::Placeholder(0, 1), "");
    EXPECT_EQ(StringUtil::Placeholder(3, 0).size(), 3u);
    EXPECT_THROW(StringUtil::Placeholder(-1, 1), Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(StringUtil::Placeholder(0, 2), Extensions::ArgumentOutOfRangeException);
}

// A word count below one puts no blank in, down to the smallest int.
TEST(StringUtilTest, PlaceholderWithoutWords) {
    for (int words : {0, -1, std::numeric_limits<int>::min()}) {
        const std::string text = StringUtil::Placeholder(5, words);
        EXPECT_EQ(text.size(), 5u) << words;
        EXPECT_EQ(text.find(' '), std::string::npos) << words;
    }
}

TEST(StatisticsExtensionsTest, MeanDeviationAndSum) {
    // The mean is 40 / 8 = 5 and the squared distances from it add up to 32; 32 / 8 = 4 has the
    // root 2. Dividing by 7, as for a sample, would give about 2.14 and fail.
    const std::vector<int> values{2, 4, 4, 4, 5, 5, 7, 9};
    EXPECT_FLOAT_EQ(Mean(values), 5);
    EXPECT_FLOAT_EQ(StandardDeviation(values), 2);
    const std::vector<float> floats{2, 4, 4, 4, 5, 5, 7, 9};
    EXPECT_FLOAT_EQ(StandardDeviation(floats), 2);
    EXPECT_FLOAT_EQ(Mean(std::vector<float>{0.5f, 1.5f}), 1);

    // NaN compares unequal even to itself, so isnan is needed here. An empty sum has the plain
    // answer 0.
    EXPECT_TRUE(std::isnan(Mean(std::vector<int>{})));
    EXPECT_TRUE(std::isnan(Mean(std::vector<float>{})));
    EXPECT_TRUE(std::isnan(StandardDeviation(std::vector<int>{})));
    EXPECT_EQ(Sum(std::vector<int>{}), 0);

    // The mean sums in 64 bits; the plain sum wraps as ints do.
    const int big = std::numeric_limits<int>::max();
    // Twice 2147483647 is 4294967294, which reads as -2 in a 32-bit int. The mean halves the full
    // total and gets back to the maximum.
    const std::vector<int> large{big, big};
    EXPECT_FLOAT_EQ(Mean(large), static_cast<float>(big));
    EXPECT_EQ(Sum(large), -2);
    const std::int64_t bigLong = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(Sum(std::vector<std::int64_t>{bigLong, 1}), std::numeric_limits<std::int64_t>::min());
    // Halves and quarters are exact in binary, so plain equality holds.
    EXPECT_EQ(Sum(std::vector<double>{0.5, 0.25}), 0.75);
    EXPECT_EQ(Sum(std::vector<float>{0.5f, 0.25f}), 0.75f);
}

TEST(SpecificArrayExtensionsTest, Decoding) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        EncodingTypes encoding;
        const char* expected;
    };
    // UTF-16 comes low byte first: 3D D8 00 DE gives the units D83D and DE00, the surrogate pair
    // for 1F600. Bytes that cannot be decoded turn into U+FFFD and decoding goes on after them,
    // which is why the x after a stray C3 and the A after a lone D800 survive.
    const Case cases[] = {
        {{'h', 'i'}, EncodingTypes::ASCII, "hi"},
        {{'a', 0xE9}, EncodingTypes::ASCII, "a\uFFFD"},
        {{0xC3, 0xB1, 'x'}, EncodingTypes::UTF8, "ñx"},
        {{0xC3, 'x'}, EncodingTypes::UTF8, "\uFFFDx"},
        {{'A', 0, 0xF1, 0}, EncodingTypes::UTF16, "Añ"},
        {{0x3D, 0xD8, 0x00, 0xDE}, EncodingTypes::UTF16, "\U0001F600"},
        {{0x00, 0xD8, 'A', 0}, EncodingTypes::UTF16, "\uFFFDA"},  // lone surrogate
        {{'A', 0, 'B'}, EncodingTypes::UTF16, "A\uFFFD"},         // odd trailing byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.bytes, c.encoding), c.expected) << c.expected;
    // Without an encoding argument the bytes are read as UTF-16.
    EXPECT_EQ(ToString(std::vector<std::uint8_t>{'o', 0, 'k', 0}), "ok");
    EXPECT_EQ(ToString(ToByteArray("¿Qué?", EncodingTypes::UTF16), EncodingTypes::UTF16), "¿Qué?");
    // EXPECT_THROW would not see the message, so the exception is caught by hand and ADD_FAILURE
    // covers the case of no throw. The input is empty, so the refusal rests on the encoding value
    // alone.
    try {
        ToString(std::vector<std::uint8_t>{}, static_cast<EncodingTypes>(3));
        ADD_FAILURE();
    } catch (const Extensions::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "The encoding type is not valid.");
    }
}

TEST(EnumExtensionsTest, DescriptionsAndAnnotations) {
    EXPECT_EQ(GetDescription(Shade::Dark), "Almost black");
    EXPECT_EQ(GetDescription(Shade::Light), "Light");  // no description: the name
    EXPECT_EQ(GetDescription(Shade::Bright), "Shining");
    EXPECT_EQ(GetDescription(static_cast<Shade>(9)), "9");
    EXPECT_EQ(GetDescription(Access::Write), "May change");
    // A combination is spelled with member names even where a member has a description: 3 gives
    // Write here, not May change.
    EXPECT_EQ(GetDescription(static_cast<Access>(3)), "Read, Write");
    EXPECT_EQ(EnumToString(static_cast<Access>(5)), "Read, Execute");
    // 7 matches All as a whole, which wins over listing the three bits. 8 has no named bit and
    // falls back to its number.
    EXPECT_EQ(EnumToString(static_cast<Access>(7)), "All");
    EXPECT_EQ(EnumToString(static_cast<Access>(8)), "8");
    EXPECT_EQ(EnumToString(Access::None), "None");

    // Stops the test on null, since the next line dereferences the result.
    ASSERT_NE(GetAttribute<LinkedIntegerAttribute>(Shade::Light), nullptr);
    EXPECT_EQ(GetAttribute<LinkedIntegerAttribute>(Shade::Light)->Value(), 3);
    EXPECT_EQ(GetAttribute<LinkedStringAttribute>(Shade::Bright)->Value(), "glow");
    EXPECT_EQ(GetAttribute<LinkedStringAttribute>(Shade::Dark), nullptr);
    EXPECT_EQ(GetAttribute<DescriptionAttribute>(static_cast<Shade>(9)), nullptr);
}

TEST(EnumExtensionsTest, FlagArithmetic) {
    // Setting is a bitwise or, 1 | 4 = 5, and clearing is an and with the complement, 7 & ~(1 | 4)
    // = 2, which is Write. Setting a flag already there or clearing an absent one changes nothing.
    EXPECT_EQ(SetFlags(Access::Read, {Access::Execute}), static_cast<Access>(5));
    EXPECT_EQ(SetFlags(Access::None, {Access::Read, Access::Write}), static_cast<Access>(3));
    EXPECT_EQ(ClearFlags(Access::All, {Access::Read, Access::Execute}), Access::Write);
    EXPECT_EQ(SetFlag(Access::Write, Access::Write), Access::Write);
    EXPECT_EQ(ClearFlag(Access::Write, Access::Read), Access::Write);
    // Works on an enum without the Flags mark as well: 1 | 2 = 3, a value with no member of its
    // own.
    EXPECT_EQ(SetFlag(Shade::Light, Shade::Bright), static_cast<Shade>(3));
}

TEST(AnnotationsTest, FieldsAndDefaults) {
    using namespace Extensions::Attributes;
    EXPECT_TRUE(PositiveAttribute().AllowZero());
    EXPECT_FALSE(PositiveAttribute(false).AllowZero());
    const LimitedAttribute limited(0, 999);
    EXPECT_EQ(limited.Min(), 0);
    EXPECT_EQ(limited.Max(), 999);
    const FloatRangeBoundsAttribute bounds(-1.5f, 2.5f);
    EXPECT_EQ(bounds.Min(), -1.5f);
    EXPECT_EQ(bounds.Max(), 2.5f);
    EXPECT_EQ(DrawAsReorderableListAttribute("items").SerializedPropertyName(), "items");
    EXPECT_EQ(WarningIfNullAttribute("Missing.").WarningMessage(), "Missing.");
    // The binding compiles because the attribute derives from Engine::PropertyAttribute, and the
    // cast back needs that base to be polymorphic.
    const Engine::PropertyAttribute& asEditor = limited;
    EXPECT_NE(dynamic_cast<const LimitedAttribute*>(&asEditor), nullptr);
}

}  // namespace
