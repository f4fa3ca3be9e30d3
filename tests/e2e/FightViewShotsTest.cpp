/*
 * Checks how projectiles are drawn in the text picture of a fight, first on rows made by hand and
 * then in a played fight. The played test steps the game in short waits until a shield is about
 * half-way between the fighters, captures the fight at that moment and lays it out as terminal
 * text. It then looks for the shield's mark between the digits that stand for the fighters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/FightView.h"
#include "app/GameView.h"
#include "app/TerminalLayout.h"
#include "game/fight/CustomBattleGUI.h"
#include "platform/fight/Battle.h"
#include "tests/e2e/GameScriptFixture.h"

namespace {

TEST(FightViewShots, EachShotIsMarkedWhereItFliesTheWayItFliesWithoutCoveringAFighter) {
    struct Case {
        const char* name;
        FightView::Shot shot;
        const char* air;
        const char* ground;
    };
    // Bounds of -10 to 10 over 11 columns make two units a column, so x 0 falls in column 5, -2 in
    // column 4 and 4 in column 7. An x of -6 falls in column 2, where the 1 stands, and is left
    // out; 40 is held to the last column, 10.
    const Case cases[] = {
        {"on the ground, rightwards", {0, false, 1}, "           ", "__1>_)__<2_"},
        {"leftwards", {-2, false, -1}, "           ", "__1>(___<2_"},
        {"in the air", {4, true, 1}, "       )   ", "__1>____<2_"},
        {"at a fighter's place", {-6, false, 1}, "           ", "__1>____<2_"},
        {"beyond the bounds", {40, false, 1}, "           ", "__1>____<2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FightView view;
        view.left = -10;
        view.right = 10;
        view.shots = {c.shot};
        // DrawShots writes into the rows it is given, so each case starts from fresh ones of the
        // same width.
        std::string air(11, ' ');
        std::string ground = "__1>____<2_";
        view.DrawShots(air, ground);
        EXPECT_EQ(air, c.air);
        EXPECT_EQ(ground, c.ground);
    }
}

// A versus fight played on the keys: Valdrin throws his shield, and the fight panel shows it
// between the fighters while it flies.
class FightViewShotsScriptTest : public GameScriptFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartWithOneStarter(7);
    }
};

TEST_F(FightViewShotsScriptTest, TheArenaShowsTheThrownShieldInFlight) {
    Play(std::string(kIntoAVersusFight) + "until \"Fight!\" 10\n");
    const Fight::Battle* battle = Fight::Package::CurrentBattle();
    ASSERT_NE(battle, nullptr);
    // Filled by hand, so that a move that costs gauge does not have to wait for points earned in
    // the fight.
    Fight::Package::Player1Controls()->currentGaugePoints = 100;
    std::optional<FightView> seen;
    for (int i = 0; i < 100 && !seen; ++i) {
        // Taken half-way between the fighters.
        const float middle = (battle->GetFighter(1).X() + battle->GetFighter(2).X()) / 2;
        // Near the middle the mark has free columns around it; close to a fighter it could be left
        // out, as in the table's fourth case.
        if (battle->Projectiles().empty() ||
            std::abs(battle->Projectiles().front().x - middle) > 0.5f) {
            // The key is tapped on turns 0, 20, 40 and so on, and only with nothing in flight,
            // which gives a throw time to come out before the next tap.
            Play(battle->Projectiles().empty() && i % 20 == 0 ? "tap c\nwait 0.02\n"
                                                              : "wait 0.02\n");
            continue;
        }
        auto* gui = Engine::FindObjectOfType<CustomBattleGUI>();
        ASSERT_NE(gui, nullptr);
        // Captured before any further Play, which would move the shield on.
        seen = FightView::Capture(*gui);
    }
    ASSERT_TRUE(seen.has_value());
    ASSERT_EQ(seen->shots.size(), 1u);
    const FightView::Shot& shot = seen->shots.front();
    EXPECT_FALSE(shot.airborne);
    // The shield is player 1's, so it must fly towards the side player 2 is on.
    EXPECT_EQ(shot.direction, seen->player1.x < seen->player2.x ? 1 : -1);

    GameView view;
    view.scene = "FenraTrainingRoom";
    view.fight = seen;
    TerminalLayout layout;
    const std::string text = TerminalLayout::Text(layout.LayOut(view));
    std::string ground;
    // Goes through the text line by line. A last line without a line break ends at the text's
    // size, and the next start lies beyond it, which ends the loop. If several lines look like
    // ground, the last one is kept.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.find("|___") != std::string::npos || line.find("|_") == 0)
            ground = line;
        start = end + 1;
    }
    ASSERT_FALSE(ground.empty()) << text;
    const char mark = shot.direction >= 0 ? ')' : '(';
    const std::size_t at = ground.find(mark);
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t one = ground.find('1'), two = ground.find('2');
    // The smaller and larger column are used because player 1 need not be on the left.
    EXPECT_GT(at, std::min(one, two)) << text;
    EXPECT_LT(at, std::max(one, two)) << text;
}

}  // namespace
