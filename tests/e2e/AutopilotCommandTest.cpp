/*
 * Runs the script command that engages an autopilot for player 1 and checks the fight state after
 * each line. One test takes a single runner through a named level, a numbered level, switching off
 * and refused arguments, so each step starts from the state the last one left.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"
#include "platform/fight/Autopilot.h"
#include "platform/fight/Package.h"
#include "support/EngineFixture.h"

namespace {

class AutopilotCommandTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Fight::Package::Reset();
    }
    void TearDown() override {
        Fight::Package::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(AutopilotCommandTest, EngagesAtALevelAndGivesThePadBack) {
    std::ostringstream out;
    ScriptRunner runner(out);
    using Outcome = ScriptRunner::Outcome;

    EXPECT_EQ(runner.RunLine("autopilot veryhard", 1).outcome, Outcome::Ok);
    ASSERT_NE(Fight::Autopilot::Engaged(1), nullptr);
    EXPECT_EQ(Fight::Autopilot::Engaged(1)->Level(), Fight::AIDifficultyLevel::VeryHard);
    // Player 1 stays a human side for the game.
    EXPECT_FALSE(Fight::Package::IsCPU(1));

    // Given while the autopilot is still engaged, the number replaces the level with no off
    // between: VeryHard becomes Easy for 1.
    EXPECT_EQ(runner.RunLine("autopilot 1", 2).outcome, Outcome::Ok);
    EXPECT_EQ(Fight::Autopilot::Engaged(1)->Level(), Fight::AIDifficultyLevel::Easy);

    EXPECT_EQ(runner.RunLine("autopilot off", 3).outcome, Outcome::Ok);
    EXPECT_EQ(Fight::Autopilot::Engaged(1), nullptr);

    for (const char* bad : {"autopilot", "autopilot 6", "autopilot fierce"}) {
        const auto r = runner.RunLine(bad, 4);
        EXPECT_EQ(r.outcome, Outcome::UsageError) << bad;
        EXPECT_NE(r.message.find("autopilot level"), std::string::npos) << r.message;
    }
    // Off came before the refused lines, so one that engaged an autopilot anyway would show here.
    EXPECT_EQ(Fight::Autopilot::Engaged(1), nullptr);
}

}  // namespace
