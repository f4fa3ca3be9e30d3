#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "app/StoredGame.h"
#include "game/fight/FightScreen.h"
#include "game/pick/CharacterButton.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/pick/StagePanel.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Autopilot.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "scenes/Scenes.h"
#include "support/SingletonTestAccess.h"
#include "tests/e2e/GameScriptFixture.h"

using namespace Engine;

namespace {

// A versus fight won by hand: player 1's keys tapped and held by the script, no autopilot.
class KeyFightScriptTest : public GameScriptFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartWithOneStarter(7);
    }
    const std::string kToTheFight = std::string(kIntoAVersusFight) + "until \"Fight!\" 10\n";

    int Play(const std::string& script) {
        std::istringstream in(script);
        errors.str("");
        ScriptRunner runner(out);
        return runner.RunScript(in, errors);
    }

    std::ostringstream out, errors;
};

// Close in, then again and again: guard a moment, step in, jab, the gauge's special when it is
// there, kick.
std::string Strikes(int times) {
    std::string script = "hold Right 0.6\nwait 0.6\n";
    for (int i = 0; i < times; ++i)
        script +=
            "hold Left 0.3\nwait 0.3\nhold Right 0.2\nwait 0.2\n"
            "tap z\nwait 0.3\ntap c\nwait 0.05\ntap x\nwait 0.3\n";
    return script;
}

TEST_F(KeyFightScriptTest, PlayerOneWinsAVersusFightOnTheKeys) {
    ASSERT_EQ(Play(kToTheFight), 0) << errors.str() << out.str();
    ASSERT_EQ(Fight::Autopilot::Engaged(1), nullptr);
    const Fight::Battle* battle = Fight::Package::CurrentBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(Play(Strikes(10)), 0) << errors.str();
    // Both sides have been hit by now.
    for (int player : {1, 2}) {
        const Fight::Fighter& side = battle->GetFighter(player);
        EXPECT_LT(side.currentLifePoints, side.MaxLifePoints()) << player;
    }
    EXPECT_GT(battle->GetFighter(1).HitsLanded(), 0);
    // The fight ends on the versus result.
    ASSERT_EQ(Play(Strikes(150) + "until Retry 60\nexpect \"You win!\"\n"), 0) << errors.str();
    EXPECT_TRUE(FightScreen::playerWon);
    EXPECT_EQ(Fight::Autopilot::Engaged(1), nullptr);
}

TEST_F(KeyFightScriptTest, POrEscapePausesTheFightAndResumesIt) {
    ASSERT_EQ(Play(kToTheFight), 0) << errors.str() << out.str();
    ASSERT_EQ(Play("tap P\nexpect Resume\nexpect \"Main menu\"\n"), 0) << errors.str();
    EXPECT_TRUE(Fight::Package::IsPaused());
    const float timeLeft = Fight::Package::CurrentBattle()->TimeLeft();
    // The script's own clock runs on during the pause, so these 2 s would show in the time left if
    // the fight were still going.
    ASSERT_EQ(Play("wait 2\n"), 0);
    EXPECT_FLOAT_EQ(Fight::Package::CurrentBattle()->TimeLeft(), timeLeft);  // it stands still
    // P paused the fight and Escape resumes it, so each key is tried in one direction.
    ASSERT_EQ(Play("tap Escape\nwait 2\n"), 0) << errors.str();
    EXPECT_FALSE(Fight::Package::IsPaused());
    EXPECT_LT(Fight::Package::CurrentBattle()->TimeLeft(), timeLeft);
}

}  // namespace
