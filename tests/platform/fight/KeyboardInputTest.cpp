#include <gtest/gtest.h>

#include "platform/fight/InputState.h"
#include "platform/fight/KeyboardInput.h"

namespace {

using namespace Fight;

// Bit n of the TakePresses mask belongs to the button with enum value n.
unsigned Bit(Button b) {
    return 1u << static_cast<unsigned>(b);
}

// A pad with the default keys, played from a keyboard without key releases.
class KeyboardInputTest : public ::testing::Test {
protected:
    void SetUp() override { pad.BindDefaultKeys(); }

    float Horizontal() const { return pad.GetAxis(Axis::Horizontal); }

    // Declared before keys, which is built on it; members are initialised in the order of
    // declaration.
    InputState pad;
    KeyboardInput keys{pad};
    static constexpr double kFirst = KeyboardInput::kFirstHoldSeconds;
    static constexpr double kRepeat = KeyboardInput::kRepeatHoldSeconds;
};

TEST_F(KeyboardInputTest, OneKeystrokeHoldsUntilTheFirstRepeatWouldHaveCome) {
    ASSERT_TRUE(keys.Keystroke("RightArrow", 10.0));
    keys.Update(10.0 + kFirst - 0.01);
    EXPECT_EQ(Horizontal(), 1);
    // The hold ends exactly at its limit, not just after it, which is why the check above stays
    // 0.01 s below.
    keys.Update(10.0 + kFirst);
    EXPECT_EQ(Horizontal(), 0);
    EXPECT_FALSE(keys.IsHeld("RightArrow"));
}

TEST_F(KeyboardInputTest, RepeatsKeepTheKeyHeldUntilShortlyAfterTheLast) {
    keys.Keystroke("a", 0.0);
    // The terminal's repeats: after half a second, then thirty a second.
    double t = 0.5;
    for (; t < 2.0; t += 1.0 / 30) {
        keys.Keystroke("a", t);
        keys.Update(t);
        ASSERT_EQ(Horizontal(), -1) << t;
    }
    // The loop leaves t one interval past the final keystroke, so that interval is taken off
    // again.
    const double last = t - 1.0 / 30;
    keys.Update(last + kRepeat - 0.01);
    EXPECT_EQ(Horizontal(), -1);
    keys.Update(last + kRepeat);
    EXPECT_EQ(Horizontal(), 0);
}

TEST_F(KeyboardInputTest, EveryKeystrokeOfAButtonIsAPress) {
    keys.Keystroke("z", 0.0);
    EXPECT_EQ(pad.TakePresses(), Bit(Button::Button1));
    keys.Keystroke("z", 0.1);  // still held from the first: a fast tap strikes again
    // The pad alone would not count a press for a button that is already down, so KeyboardInput
    // has to produce a new one for each keystroke.
    EXPECT_EQ(pad.TakePresses(), Bit(Button::Button1));
    keys.Keystroke("i", 0.2);
    EXPECT_EQ(pad.TakePresses(), Bit(Button::Button4));
    EXPECT_TRUE(pad.IsDown(Button::Button1));
    keys.Update(0.2 + kFirst);
    EXPECT_FALSE(pad.IsDown(Button::Button1));
    EXPECT_FALSE(pad.IsDown(Button::Button4));
}

TEST_F(KeyboardInputTest, TheOppositeDirectionLetsGoAtOnce) {
    keys.Keystroke("LeftArrow", 0.0);
    keys.Keystroke("d", 0.1);
    // If the left key were still held, the two would add up to -1 + 1 = 0.
    EXPECT_EQ(Horizontal(), 1);
    EXPECT_FALSE(keys.IsHeld("LeftArrow"));
    // Another axis is left alone.
    keys.Keystroke("UpArrow", 0.2);
    EXPECT_EQ(pad.GetAxis(Axis::Vertical), 1);
    EXPECT_EQ(Horizontal(), 1);
}

TEST_F(KeyboardInputTest, AHoldLastsItsTimeWithOnePress) {
    ASSERT_TRUE(keys.Hold("x", 0.0, 2.0));
    EXPECT_EQ(pad.TakePresses(), Bit(Button::Button2));
    // Taken at face value this would end at 1.5 s; the check at 1.99 shows that the longer hold to
    // 2.0 wins.
    keys.Hold("x", 1.0, 0.5);  // already held: neither a press nor a shorter hold
    EXPECT_EQ(pad.TakePresses(), 0u);
    keys.Update(1.99);
    EXPECT_TRUE(pad.IsDown(Button::Button2));
    keys.Update(2.0);
    EXPECT_FALSE(pad.IsDown(Button::Button2));
}

TEST_F(KeyboardInputTest, UnboundKeysAreRefusedAndAClearedPadStartsAfresh) {
    EXPECT_FALSE(keys.Keystroke("q", 0.0));
    // A refused key returns false and leaves no press behind on the pad.
    EXPECT_FALSE(keys.Hold("Escape", 0.0, 1.0));
    EXPECT_EQ(pad.TakePresses(), 0u);

    keys.Keystroke("d", 0.0);
    // Clears the pad without telling keys, which may still count "d" as held. The next keystroke
    // must press it on the pad again and give it the full first hold, not the one for repeats.
    pad.Clear();  // the package lets go of everything between fights
    keys.Keystroke("d", 0.1);
    EXPECT_EQ(Horizontal(), 1);
    keys.Update(0.1 + kFirst - 0.01);
    EXPECT_EQ(Horizontal(), 1);
    keys.ReleaseAll();
    EXPECT_EQ(Horizontal(), 0);
}

}  // namespace

namespace {

// Holding back while tapping an attack: the terminal repeats only the tapped key, so the held
// direction's repeats stop at the tap. It must not count as let go 0.15 s after its last repeat.
TEST_F(KeyboardInputTest, ADirectionHeldThroughAButtonTapStaysHeld) {
    keys.Keystroke("LeftArrow", 0.0);
    double t = 0.5;
    for (; t < 1.0; t += 1.0 / 30)
        keys.Keystroke("LeftArrow", t);
    const double tap = t;
    keys.Keystroke("z", tap);  // the repeats of Left end here
    for (double now = tap; now < tap + kFirst - 0.01; now += 0.05) {
        keys.Update(now);
        ASSERT_EQ(Horizontal(), -1) << now - tap << " s after the tap";
    }
    // Tapping on keeps it held; with no key at all it is let go in the end.
    keys.Keystroke("x", tap + 0.4);
    keys.Update(tap + 0.4 + kFirst - 0.01);
    EXPECT_EQ(Horizontal(), -1);
    keys.Update(tap + 0.4 + kFirst);
    EXPECT_EQ(Horizontal(), 0);
}

// A keyboard that reports releases holds a key from its press to its release, however long.
TEST_F(KeyboardInputTest, APressHoldsUntilItsRelease) {
    ASSERT_TRUE(keys.Press("LeftArrow"));
    ASSERT_TRUE(keys.Press("z"));
    EXPECT_EQ(pad.TakePresses(), Bit(Button::Button1));
    keys.Release("z");
    keys.Update(100.0);
    EXPECT_EQ(Horizontal(), -1);
    EXPECT_FALSE(pad.IsDown(Button::Button1));
    keys.Release("LeftArrow");
    EXPECT_EQ(Horizontal(), 0);
    EXPECT_FALSE(keys.Press("q"));
}

}  // namespace
