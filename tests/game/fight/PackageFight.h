#pragma once

#include <string>

#include "game/core/GameManager.h"
#include "platform/fight/Battle.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "support/GameFixture.h"

// A game run with the fighting package fresh: two computer sides, short pauses between rounds,
// a fixed seed, and fights driven by fixed steps.
class PackageFightFixture : public GameFixture {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        GameFixture::SetUp();
        Fight::Package::Reset();
        Fight::Events::ClearAll();
        Fight::Package::SetSeed(7);
        auto config = Fight::Package::Config();
        config->roundOptions.introDelay = 0.1f;
        config->roundOptions.endRoundDelay = 0.1f;
        config->roundOptions.afterBattleDelay = 0.1f;
        Fight::Package::SetCPU(1, true);
        Fight::Package::SetCPU(2, true);
    }
    void TearDown() override {
        Fight::Package::Reset();
        Fight::Events::ClearAll();
        GameFixture::TearDown();
    }

    static void Steps(int n) {
        for (int i = 0; i < n; ++i)
            Fight::Package::FixedStep(kStep);
    }
    // Steps until the running fight is over; false when it is not over within the limit.
    static bool StepUntilOver(int maxSteps = 200000) {
        for (int i = 0; i < maxSteps; ++i) {
            Fight::Battle* battle = Fight::Package::CurrentBattle();
            if (battle == nullptr)
                return false;
            if (battle->IsOver())
                return true;
            Fight::Package::FixedStep(kStep);
        }
        return false;
    }
    // Steps until the condition holds; false when it does not within the limit.
    template <typename Pred>
    static bool StepUntil(Pred pred, int maxSteps = 200000) {
        for (int i = 0; i < maxSteps; ++i) {
            if (pred())
                return true;
            Fight::Package::FixedStep(kStep);
        }
        return pred();
    }
};
