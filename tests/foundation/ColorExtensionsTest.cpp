/*
 * Checks colour parsing and formatting, shading, brightness and HSV edits, then the ColorHSV
 * type's hue arithmetic, interpolation, palettes, conversions and hashing. Colour channels are
 * floats where 1 stands for byte 255. Hue is stored as a fraction of a full turn, while OffsetHue
 * takes degrees. Values that went through arithmetic are mainly compared with a tolerance, and
 * values that should pass through untouched are compared exactly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "foundation/colorspaces/ColorHSV.h"
#include "foundation/engine/ColorExtensions.h"

namespace {

using Engine::Color;
using Extensions::ColorSpaces::ColorHSV;
using namespace Extensions::Engine;

// The tolerance is far below one byte step (1/255, about 0.0039), so a channel that is one byte
// off still fails.
void ExpectColor(Color actual, Color expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(ColorExtensionsTest, HexTextParsing) {
    const Color clear{0.2f, 0.4f, 0.6f, 0};
    struct Case {
        std::string text;
        Color fallback;
        Color expected;
    };
    // The marks # and 0x are dropped wherever they stand, then the text is read in pairs, one per
    // channel; anything after the fourth pair is ignored. A space inside a pair is tolerated: " F0
    // 0 FF" splits into " F", "0 ", "0 " and "FF", giving 15, 0, 0 and 255. A colour pair that
    // does not parse takes the fallback's channel as a byte, so red 0.2 becomes 51, but a missing
    // or bad alpha becomes 1.
    const Case cases[] = {
        {"#FF000080", Color::White(), {1, 0, 0, 128 / 255.0f}},
        {"0xFF0000", clear, {1, 0, 0, 1}},
        {"12#34#56", Color::White(), {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}},
        {"0x#ff00aa", Color::White(), {1, 0, 0xAA / 255.0f, 1}},
        // The fallback's red, as a byte; alpha stays opaque.
        {"GG0000", clear, {51 / 255.0f, 0, 0, 1}},
        {"FF0000GG", clear, {1, 0, 0, 1}},
        {" F0 0 FF", Color::White(), {0x0F / 255.0f, 0, 0, 1}},
        {"FF0000FF00", Color::White(), {1, 0, 0, 1}},
        {"0X0000FF", Color::White(), {1, 0, 0, 1}},  // "0X" stays and its pair does not parse
    };
    for (const auto& c : cases)
        ExpectColor(ToColorFromHex(c.text, c.fallback), c.expected, c.text);

    // Too short: the fallback exactly as given, no byte round trip.
    const Color odd{0.123456f, 0.5f, 0.9f, 0.3f};
    EXPECT_EQ(ToColorFromHex("F00", odd), odd);
    EXPECT_EQ(ToColorFromHex("#0x", odd), odd);
    EXPECT_EQ(ToColorFromHex(""), Color::White());
    // Characters, not bytes, are counted: the accented letter takes one place of the pair.
    ExpectColor(ToColorFromHex("\xC3\xA9"
                               "0FF00",
                               clear),
                {51 / 255.0f, 1, 0, 1});
}

TEST(ColorExtensionsTest, HexCodeAndBytes) {
    EXPECT_EQ(ToHexCode({1, 0, 0, 1}), "FF0000FF");
    EXPECT_EQ(ToHexCode({2, -1, 0.5f, 0}), "FF008000");  // clamped; 127.5 rounds to even 128
    // 0.5 goes to 0 and 1.5 goes to 2, because halves round to the even byte; rounding halves up
    // would give 1 and 2.
    EXPECT_EQ(ToColor32({0.5f / 255.0f, 1.5f / 255.0f, 0, 1}), (Color32{0, 2, 0, 255}));
}

TEST(ColorExtensionsTest, ShadesAndBrightness) {
    const Color c{0.4f, 0.6f, 0.8f, 0.5f};
    // The amounts run in opposite senses. Darker multiplies the channels by its amount, so 1
    // changes nothing; Lighter moves them towards white by its amount, so 0 changes nothing. Both
    // limit the amount to 0..1 and keep alpha. The default results match 0.75 and 0.25: 0.4 * 0.75
    // = 0.3, and 0.4 + 0.25 * 0.6 = 0.55.
    EXPECT_EQ(Darker(c, 1), c);
    EXPECT_EQ(Lighter(c, 0), c);
    EXPECT_EQ(Darker(c, 2), Darker(c, 1));
    EXPECT_EQ(Darker(c, -1), (Color{0, 0, 0, 0.5f}));
    ExpectColor(Darker(c), {0.3f, 0.45f, 0.6f, 0.5f});
    ExpectColor(Lighter(c), {0.55f, 0.7f, 0.85f, 0.5f});
    ExpectColor(Lighter(c, 5), {1, 1, 1, 0.5f});
    ExpectColor(Inverse(c), {0.6f, 0.4f, 0.2f, 0.5f});
    // A difference of 0.01 in every channel passes, while 0.03 in alpha alone is enough to fail.
    EXPECT_TRUE(EqualsApproximately(c, {0.41f, 0.59f, 0.81f, 0.51f}));
    EXPECT_FALSE(EqualsApproximately(c, {0.4f, 0.6f, 0.8f, 0.53f}));

    // Black has no brightness that could be scaled up, so the result is a grey of the requested
    // level, with alpha kept.
    EXPECT_EQ(WithBrightness({0, 0, 0, 0.5f}, 0.4f), (Color{0.4f, 0.4f, 0.4f, 0.5f}));
    EXPECT_NEAR(Brightness(WithBrightness(c, 0.3f)), 0.3f, 1e-5f);
    EXPECT_NEAR(BrightnessPerceptual(WithBrightnessPerceptual(c, 0.3f)), 0.3f, 1e-5f);
    EXPECT_EQ(WithBrightnessPerceptual({0, 0, 0, 0.25f}, 0.7f), (Color{0.7f, 0.7f, 0.7f, 0.25f}));
    EXPECT_EQ(Opaque(c).a, 1);
    EXPECT_EQ(WithAlpha(c, 0), (Color{0.4f, 0.6f, 0.8f, 0}));
}

TEST(ColorExtensionsTest, HsvChangesComeBackOpaque) {
    // The input's alpha of 0.5 comes back as 1 from each edit below, so a caller that needs the
    // transparency has to restore it, for example with WithAlpha.
    const Color halfRed{1, 0, 0, 0.5f};
    ExpectColor(WithHue(halfRed, 1 / 3.0f), {0, 1, 0, 1});
    ExpectColor(WithSaturation(halfRed, 0), {1, 1, 1, 1});
    // Value stays 1, so red stays 1 and the other channels become 1 minus the saturation: 0.5
    // here, and 0.75 for saturation 0.25 on the next line.
    ExpectColor(OffsetSaturation(halfRed, -0.5f), {1, 0.5f, 0.5f, 1});
    ExpectColor(ScaleSaturation(halfRed, 0.25f), {1, 0.75f, 0.75f, 1});
    EXPECT_NEAR(GetHue({0, 0, 1, 1}), 2 / 3.0f, 1e-6f);
    // Magenta lies 60 degrees before red; the hue is reported as 300 degrees, 5/6, and not as a
    // negative number.
    EXPECT_NEAR(GetHue({1, 0, 1, 1}), 5 / 6.0f, 1e-6f);
    EXPECT_EQ(GetSaturation({0.5f, 0.5f, 0.5f, 1}), 0);
    EXPECT_EQ(GetValue({0.2f, 0.7f, 0.1f, 1}), 0.7f);
}

TEST(ColorHSVTest, HueMovesWrapIntoTheCircle) {
    const ColorHSV c{0.75f, 0.5f, 0.25f, 0.8f};
    EXPECT_EQ(c.Complementary(), (ColorHSV{0.25f, 0.5f, 0.25f, 0.8f}));
    EXPECT_FLOAT_EQ(c.OffsetHue(-360).h, 0.75f);
    // 90 degrees is a quarter turn, and 0.75 + 0.25 lands on 1, which wraps to 0 because the
    // circle excludes 1.
    EXPECT_FLOAT_EQ(c.OffsetHue(90).h, 0);
    EXPECT_EQ(ColorHSV(0.25f, 1, 1).OffsetHue(-90).h, 0);
    // Just below 0 the wrap would round to 1; it stays inside [0, 1).
    EXPECT_LT(ColorHSV(0, 1, 1).OffsetHue(-1e-6f).h, 1.0f);
    EXPECT_EQ(c.WithHue(7).h, 7);  // the plain copies neither wrap nor clamp
    EXPECT_EQ(ColorHSV(0.1f, 0.2f, 0.3f).a, 1);
}

TEST(ColorHSVTest, LerpTakesTheShortWayRound) {
    const ColorHSV from{0.9f, 0, 0, 0}, to{0.1f, 1, 1, 1};
    const ColorHSV mid = ColorHSV::LerpUnclamped(from, to, 0.5f);
    // The short way from 0.9 to 0.1 crosses 0, so rounding may leave the midpoint just above 0 or
    // just below 1. Subtracting 1 in the second case lets both be compared with 0.
    EXPECT_NEAR(mid.h < 0.5f ? mid.h : mid.h - 1, 0, 1e-6f);
    EXPECT_FLOAT_EQ(mid.s, 0.5f);
    EXPECT_FLOAT_EQ(ColorHSV::LerpUnclamped({0, 0, 0, 0}, {0.5f, 0, 0, 0}, 0.5f).h, 0.25f);
    // Lerp limits the position to 1, whereas LerpUnclamped at 2 runs past the end and gives a
    // saturation of 2.
    EXPECT_EQ(ColorHSV::Lerp(from, to, 2), ColorHSV::LerpUnclamped(from, to, 1));
    EXPECT_FLOAT_EQ(ColorHSV::LerpUnclamped(from, to, 2).s, 2);
}

TEST(ColorHSVTest, Palettes) {
    const ColorHSV c{0.5f, 0.5f, 0.5f, 0.5f};
    // Extracts the hues and at the same time checks that a palette leaves saturation and alpha
    // unchanged.
    auto hues = [](const std::vector<ColorHSV>& list) {
        std::vector<float> out;
        for (const auto& e : list) {
            EXPECT_EQ(e.s, 0.5f);
            EXPECT_EQ(e.a, 0.5f);
            out.push_back(e.h);
        }
        return out;
    };
    const float step = 30.0f / 360.0f;
    struct Case {
        int count;
        bool complementary;
        std::vector<float> hues;
    };
    // The base colour comes first, then the steps of 30 degrees downwards, then those upwards,
    // then the complement if asked for. An odd count gives its extra entry to the downward side: 3
    // makes two down and one up. A negative count leaves only the base.
    const Case cases[] = {
        {3, false, {0.5f, 0.5f - step, 0.5f - 2 * step, 0.5f + step}},
        {1, false, {0.5f, 0.5f - step}},
        {0, true, {0.5f, 0}},
        {-4, false, {0.5f}},
        {2, true, {0.5f, 0.5f - step, 0.5f + step, 0}},
    };
    for (const auto& k : cases) {
        const auto got = hues(c.GetAnalogousPalette(k.count, k.complementary));
        ASSERT_EQ(got.size(), k.hues.size()) << k.count;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], k.hues[i], 1e-6f) << k.count << " entry " << i;
    }
    // A third of a turn down from 0.1 is -0.2333, wrapped to 0.7667; a third up is 0.4333. The
    // complement, 0.6, comes last.
    const auto triadic = hues(ColorHSV(0.1f, 0.5f, 0.5f, 0.5f).GetTriadicPalette(true));
    ASSERT_EQ(triadic.size(), 4u);
    EXPECT_NEAR(triadic[1], 0.76666666f, 1e-6f);
    EXPECT_NEAR(triadic[2], 0.43333334f, 1e-6f);
    EXPECT_NEAR(triadic[3], 0.6f, 1e-6f);
    // The second hue is 60 degrees on from the base, and the last two are the opposites of the
    // first two: 0.5 gives 0, and 0.6667 gives 0.1667.
    const auto tetradic = hues(ColorHSV(0.5f, 0.5f, 0.5f, 0.5f).GetTetradicPalette());
    EXPECT_NEAR(tetradic[1], 0.6666667f, 1e-6f);
    EXPECT_NEAR(tetradic[2], 0, 1e-6f);
    EXPECT_NEAR(tetradic[3], 0.16666667f, 1e-6f);
}

TEST(ColorHSVTest, ConversionsIndexTextAndHash) {
    // Plain conversions between the two types carry alpha along in both directions, unlike the HSV
    // edits on Color.
    const ColorHSV red = Color{1, 0, 0, 0.5f};
    EXPECT_EQ(red, (ColorHSV{0, 1, 1, 0.5f}));
    const Color back = ColorHSV{2 / 3.0f, 1, 1, 0.25f};
    ExpectColor(back, {0, 0, 1, 0.25f});
    EXPECT_EQ(ColorHSV(1 / 3.0f, 1, 1).ToHtmlStringRGB(), "00FF00");
    EXPECT_EQ(ColorHSV(0, 0, 1, 0).ToHtmlStringRGBA(), "FFFFFF00");
    const auto v = static_cast<Engine::Vector4>(ColorHSV{0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(v, (Engine::Vector4{0.1f, 0.2f, 0.3f, 0.4f}));

    ColorHSV c{0.1f, 0.2f, 0.3f, 0.4f};
    // Indexing follows the order h, s, v, a and yields a reference, so this write changes c.v.
    c[2] = 0.9f;
    EXPECT_EQ(c.v, 0.9f);
    EXPECT_EQ(static_cast<const ColorHSV&>(c)[3], 0.4f);
    EXPECT_THROW(c[4], std::out_of_range);
    EXPECT_THROW(c[-1], std::out_of_range);
    EXPECT_EQ(c.ToString(), "HSVA(0.100, 0.200, 0.900, 0.400)");

    EXPECT_NE(c, c.WithAlpha(0.5f));
    // 0 and -0 compare equal but differ in their bits. Their hashes must still agree, or the set
    // lookup below could miss an equal key.
    const ColorHSV zero{0, 0, 0, 0}, negativeZero{-0.0f, -0.0f, 0, -0.0f};
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(zero.GetHashCode(), negativeZero.GetHashCode());
    std::unordered_set<ColorHSV> set{zero, c};
    EXPECT_TRUE(set.contains(negativeZero));
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
