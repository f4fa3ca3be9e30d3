/*
 * Checks that a FighterControl component finds its side of the running fight and reports that
 * side's clip, and that it falls back to its own playingClip otherwise.
 */
#include <gtest/gtest.h>

#include "platform/fight/Events.h"
#include "platform/fight/Fighter.h"
#include "platform/fight/FighterControl.h"
#include "platform/fight/Package.h"
#include "support/EngineFixture.h"

namespace {

// The engine is set up before the package and taken down after it, so the package is reset while
// the engine still exists.
class FighterControlTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Fight::Package::Reset();
        Fight::Package::SetSeed(7);
    }
    void TearDown() override {
        Fight::Package::Reset();
        Fight::Events::ClearAll();
        EngineFixture::TearDown();
    }
};

TEST_F(FighterControlTest, ReadsTheClipOfItsSideOfTheRunningFight) {
    auto* control = Engine::GameObject::Create("Fighter")->AddComponent<Fight::FighterControl>();
    control->playingClip = "menu_idle";
    control->playerNumber = 2;
    EXPECT_EQ(control->Controls(), nullptr);
    EXPECT_EQ(control->CurrentClipName(), "menu_idle");

    ASSERT_TRUE(Fight::Package::StartGame());
    // The player number alone is not enough: the character must also be the record that the fight
    // uses for that player.
    control->character = Fight::Package::GetPlayer2();
    Fight::Fighter* side = Fight::Package::GetControls(2);
    ASSERT_EQ(control->Controls(), side);
    EXPECT_EQ(control->CurrentClipName(), side->CurrentClip().name);

    // A record that is not the fight's player 2 is not that side.
    control->character = Fight::Package::GetPlayer1();
    EXPECT_EQ(control->Controls(), nullptr);
    EXPECT_EQ(control->CurrentClipName(), "menu_idle");
}

}  // namespace
