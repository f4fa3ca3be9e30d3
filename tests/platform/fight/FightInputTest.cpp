/*
 * Checks how buttons, axes and keys collect in an InputState, and how the on-screen controls feed
 * player one's pad. Whatever the source, the tests read the result back through GetAxis, IsDown
 * and TakePresses. TakePresses empties what it returns, so a second call shows only what was
 * pressed in between. The touch tests work on static Package state and therefore begin and end
 * with a reset.
 */
#include <gtest/gtest.h>

#include "platform/fight/InputState.h"
#include "platform/fight/Package.h"
#include "platform/fight/TouchControls.h"

namespace {

using namespace Fight;

// Gives the mask TakePresses uses for one button: bit n stands for the button whose enum value is
// n.
unsigned Bit(Button b) {
    return 1u << static_cast<unsigned>(b);
}

TEST(InputStateTest, ATapCountsOnceEvenIfReleasedBeforeTheStep) {
    InputState pad;
    pad.SetButton(Button::Button2, true);
    pad.SetButton(Button::Button2, false);
    pad.Press(Button::Button4);
    EXPECT_EQ(pad.TakePresses(), Bit(Button::Button2) | Bit(Button::Button4));
    EXPECT_EQ(pad.TakePresses(), 0u);
    // Held down is not pressed again.
    pad.SetButton(Button::Button1, true);
    // Drains the first press, so that the next TakePresses can only report one caused by the
    // repeated SetButton.
    pad.TakePresses();
    pad.SetButton(Button::Button1, true);
    EXPECT_EQ(pad.TakePresses(), 0u);
    EXPECT_TRUE(pad.IsDown(Button::Button1));
}

TEST(InputStateTest, KeysAddToTheAxesWithinRange) {
    InputState pad;
    pad.BindDefaultKeys();
    pad.SetKey("d", true);
    EXPECT_EQ(pad.GetAxis(Axis::Horizontal), 1);
    pad.SetAxis(Axis::Horizontal, 0.5f);
    EXPECT_EQ(pad.GetAxis(Axis::Horizontal), 1);  // clamped
    pad.SetKey("LeftArrow", true);
    // Opposite keys cancel: 0.5 + 1 - 1 = 0.5. The clamp applies to the sum when it is read; had
    // the earlier 1.5 been stored as 1, this would give 0.
    EXPECT_EQ(pad.GetAxis(Axis::Horizontal), 0.5f);
    pad.SetKey("s", true);
    EXPECT_EQ(pad.GetAxis(Axis::Vertical), -1);

    pad.SetKey("k", true);  // button 2
    EXPECT_TRUE(pad.IsDown(Button::Button2));
    EXPECT_EQ(pad.TakePresses(), Bit(Button::Button2));
    pad.SetKey("x", true);  // also button 2, already down: no new press
    EXPECT_EQ(pad.TakePresses(), 0u);
    pad.Clear();
    EXPECT_EQ(pad.GetAxis(Axis::Horizontal), 0);
    EXPECT_FALSE(pad.IsDown(Button::Button2));
}

TEST(InputStateTest, OnlyTwoPlayers) {
    EXPECT_NO_THROW(InputState::Player(2));
    EXPECT_THROW(InputState::Player(0), std::out_of_range);
    EXPECT_THROW(InputState::Player(3), std::out_of_range);
}

class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override { Package::Reset(); }
    void TearDown() override { Package::Reset(); }
};

TEST_F(TouchControlsTest, ButtonsDrivePlayerOnesPadWhileShown) {
    TouchControl* special = TouchControls::FindControl("Button-3");
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(TouchControls::FindControl("Button-9"), nullptr);
    InputState& pad = InputState::Player1();

    special->Press();
    EXPECT_TRUE(pad.IsDown(Button::Button3));
    EXPECT_EQ(pad.TakePresses(), Bit(Button::Button3));
    // Hiding lets go; presses while hidden do nothing.
    TouchControls::Hide();
    // The press above was not released by hand, so both the control and the pad must change
    // through Hide alone.
    EXPECT_FALSE(special->IsPressed());
    EXPECT_FALSE(pad.IsDown(Button::Button3));
    special->Press();
    EXPECT_EQ(pad.TakePresses(), 0u);
    TouchControls::Show();

    TouchControl* stick = TouchControls::FindControl("Joystick");
    ASSERT_NE(stick, nullptr);
    stick->SetStick(-1, 0);
    EXPECT_EQ(pad.GetAxis(Axis::Horizontal), -1);
    stick->Release();
    EXPECT_EQ(pad.GetAxis(Axis::Horizontal), 0);
}

TEST_F(TouchControlsTest, StateColoursAreKeptPerState) {
    TouchControl* button = TouchControls::FindControl("Button-4");
    ASSERT_NE(button, nullptr);
    const Color dim{0.75f, 0.75f, 0.75f, 0.25f};
    button->SetStateColor(ButtonState::Neutral, dim);
    EXPECT_EQ(button->StateColor(ButtonState::Neutral), dim);
    EXPECT_NE(button->StateColor(ButtonState::Pressed), dim);
}

}  // namespace
