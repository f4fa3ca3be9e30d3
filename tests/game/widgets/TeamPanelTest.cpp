/*
 * Tests the team panel with its two kinds of member, the fighter display and the health bar.
 * Nearly everything starts from CreateControls, which builds three displays and, on request, a bar
 * after each; calling it again replaces them. The tests then change members through the panel or
 * directly and read back sprites, colours, anchors and labels. Presses are reported through static
 * events shared by all displays or all bars, so the fixture keeps the handler ids and removes them
 * after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/Exceptions.h"
#include "game/content/Localization.h"
#include "game/widgets/TeamPanel.h"
#include "platform/ui/UI.h"
#include "scenes/WidgetTemplates.h"
#include "support/GameFixture.h"

namespace {

class TeamPanelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Localization::Initialize();
        // Fixed to English because the health bar test compares its labels with literal English
        // words.
        Localization::SetCurrentLanguage("en");
        panel = WidgetTemplates::BuildTeamPanel(nullptr);
    }
    void TearDown() override {
        // The handlers capture local variables of the test body by reference. Left attached, they
        // would write to variables that are gone at the next press.
        TeamCharacterDisplay::OnPress.Remove(displayHandler);
        TeamCharacterHealthBar::OnPress.Remove(barHandler);
        GameFixture::TearDown();
    }
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        // A destroyed child can still be listed under its parent, so it is filtered out here and
        // only live members are compared.
        for (int i = 0; i < panel->transform().childCount(); ++i)
            if (!panel->transform().GetChild(i)->gameObject().IsDestroyed())
                names.push_back(panel->transform().GetChild(i)->gameObject().name());
        return names;
    }

    TeamPanel* panel = nullptr;
    // The static events outlive the test: its handlers go with it.
    Engine::HandlerId displayHandler = 0;
    Engine::HandlerId barHandler = 0;
};

TEST_F(TeamPanelTest, MakesThreeMembersWithOrWithoutHealthBars) {
    panel->CreateControls(true);
    Frames(1);
    const std::string d = WidgetTemplates::kTeamCharacterDisplay;
    const std::string b = WidgetTemplates::kTeamCharacterHealthBar;
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{d, b, d, b, d, b}));
    EXPECT_EQ(panel->GetComponent<Engine::VerticalLayoutGroup>()->childAlignment,
              Engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(panel->TeamCharacterDisplayCount(), 3);
    EXPECT_EQ(panel->TeamCharacterHealthBarCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(panel->GetCharacterDisplay(i)->IsResponsive());

    // Without bars the panel centres its members; with them it aligns them to the left.
    panel->CreateControls(false);
    Frames(1);  // the old members go at the end of the frame
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{d, d, d}));
    EXPECT_EQ(panel->GetComponent<Engine::VerticalLayoutGroup>()->childAlignment,
              Engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(panel->TeamCharacterHealthBarCount(), 0);
    // No bars were made this time, so even index 0 is out of range. The getters throw instead of
    // returning null.
    EXPECT_THROW(panel->GetCharacterHealthBar(0), Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(panel->GetCharacterDisplay(3), Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(panel->GetCharacterDisplay(-1), Extensions::ArgumentOutOfRangeException);
}

TEST_F(TeamPanelTest, TogglesTheDisplaysOfOneFighterAndPressesOnlyResponsiveOnes) {
    panel->CreateControls(false);
    // 4 and 7 are fighter identifiers, not positions: toggling 7 below must reach the second
    // display and leave the first alone.
    panel->GetCharacterDisplay(0)->LinkedCharacter = std::make_shared<GameCharacter>(4, "A");
    panel->GetCharacterDisplay(1)->LinkedCharacter = std::make_shared<GameCharacter>(7, "B");
    // The third has no fighter: it is never toggled.
    panel->ToggleCharacterDisplay(7);
    EXPECT_FALSE(panel->GetCharacterDisplay(0)->IsToggled());
    EXPECT_TRUE(panel->GetCharacterDisplay(1)->IsToggled());
    EXPECT_FALSE(panel->GetCharacterDisplay(2)->IsToggled());
    TeamCharacterDisplay* shown = panel->GetCharacterDisplay(1);
    EXPECT_TRUE(shown->arrowRect->gameObject().activeSelf());
    // Entry 0 of the colours is for a display at rest and entry 1 for a toggled one. The arrow
    // object is active only in the toggled state.
    EXPECT_EQ(shown->backgroundImage->color, shown->backgroundColors[1]);
    EXPECT_FALSE(panel->GetCharacterDisplay(0)->arrowRect->gameObject().activeSelf());
    EXPECT_EQ(panel->GetCharacterDisplay(0)->backgroundImage->color,
              panel->GetCharacterDisplay(0)->backgroundColors[0]);

    std::vector<TeamCharacterDisplay*> pressed;
    displayHandler =
        TeamCharacterDisplay::OnPress.Add([&](TeamCharacterDisplay* d) { pressed.push_back(d); });
    // New members are not responsive, so this press is swallowed. The same press counts once the
    // panel has made its controls responsive.
    shown->GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(pressed.empty());
    panel->SetControlsResponsive(true);
    shown->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(pressed, (std::vector<TeamCharacterDisplay*>{shown}));
}

TEST_F(TeamPanelTest, DisplayStarsPortraitAndPulse) {
    panel->CreateControls(false);
    TeamCharacterDisplay* display = panel->GetCharacterDisplay(0);
    ASSERT_EQ(display->starImages.size(), 5u);
    display->SetObtainedStarCount(2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(display->starImages[i]->sprite,
                  i < 2 ? display->obtainedStar : display->unobtainedStar);
    // With no sprite the image is hidden through its alpha rather than switched off. Setting a
    // sprite makes it opaque, and setting null takes the alpha back to 0.
    EXPECT_FLOAT_EQ(display->characterImage->color.a, 0.0f);
    display->SetCharacterSprite(Engine::Sprite::Named("portrait"));
    EXPECT_EQ(display->characterImage->color, Engine::Color(1, 1, 1, 1));
    display->SetCharacterSprite(nullptr);
    EXPECT_EQ(display->characterImage->color, Engine::Color(1, 1, 1, 0));

    runtime->RunFor(0.5);
    // The scale rests at 1 until the display is toggled, but the arrow already swings while it is
    // hidden.
    EXPECT_FLOAT_EQ(display->transform().localScale.x, 1.0f);
    const float s = Engine::Time::timeSinceLevelLoad();
    // The arrow moves as 8 + 8 sin(8s), so between 0 and 16. Its top speed is 8 * 8 = 64 units a
    // second, so the tolerance of 0.8 covers a clock difference of about 0.0125 seconds.
    EXPECT_NEAR(display->arrowRect->anchoredPosition.x, 8.0f + 8.0f * std::sin(8.0f * s), 0.8f);
    display->SetIsToggled(true);
    // The pulse is sampled over 20 frames and only its bounds are checked: 0.98 to 1.06, which is
    // 1.02 give or take 0.04.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const float scale = display->transform().localScale.x;
        EXPECT_GE(scale, 0.98f - 1e-5f);
        EXPECT_LE(scale, 1.06f + 1e-5f);
        EXPECT_GE(display->arrowRect->anchoredPosition.x, -1e-4f);
        EXPECT_LE(display->arrowRect->anchoredPosition.x, 16.0f + 1e-4f);
    }
}

TEST_F(TeamPanelTest, HealthBarFillLabelAndPress) {
    panel->CreateControls(true);
    TeamCharacterHealthBar* bar = panel->GetCharacterHealthBar(0);
    // The fill's right edge does not start at zero: it runs from 0.0696 to 1, so a ratio of 0.5
    // gives 0.0696 + 0.5 * 0.9304 = 0.5348. Ratios outside 0 to 1 are clamped before they are
    // stored, so 1.7 behaves like 1 and -0.2 like 0.
    const struct {
        float ratio, stored, edge;
        const char* label;
    } cases[] = {
        {1.0f, 1.0f, 1.0f, "Ready"},           {0.0f, 0.0f, 0.0696f, "Knocked out"},
        {0.5f, 0.5f, 0.5348f, "Wounded"},      {1.7f, 1.0f, 1.0f, "Ready"},
        {-0.2f, 0.0f, 0.0696f, "Knocked out"},
    };
    for (const auto& c : cases) {
        bar->SetFillRatio(c.ratio);
        EXPECT_FLOAT_EQ(bar->FillRatio(), c.stored) << c.ratio;
        auto* fill = bar->fill->GetComponent<Engine::RectTransform>();
        EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.0f);
        EXPECT_NEAR(fill->anchorMax.x, c.edge, 1e-6f) << c.ratio;
        EXPECT_EQ(bar->text->text, c.label) << c.ratio;
        // Both colours follow the stored ratio, not the shifted edge of the fill.
        EXPECT_EQ(bar->fill->color, bar->fillColorOverRange.Evaluate(c.stored));
        EXPECT_EQ(bar->overlay->color, bar->overlayColorOverRange.Evaluate(c.stored));
    }
    std::vector<int> pressed;
    barHandler = TeamCharacterHealthBar::OnPress.Add([&](int id) { pressed.push_back(id); });
    // A bar reports the identifier it was given, while a display reports itself. The press gets
    // through although nothing here made the controls responsive.
    bar->SetReferencedCharacterIdentifier(9);
    bar->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(pressed, (std::vector<int>{9}));
}

}  // namespace
