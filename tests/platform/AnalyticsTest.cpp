/*
 * Sends custom events and reads them back from the list kept for the current run. The test sends
 * three, selects two of them by name, looks up their parameters by key and checks the logged text,
 * then restarts the runtime, which has to leave the list empty.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"
#include "tests/support/EngineFixture.h"

namespace {

using PlatformServices::Analytics;
using PlatformServices::AnalyticsValue;

class AnalyticsTest : public EngineFixture {};

TEST_F(AnalyticsTest, RecordsTheEventsOfTheRunInOrder) {
    Engine::LogCapture log;
    Analytics::CustomEvent("CombatStart",
                           {{"Mode", std::string("Story")}, {"Chapter", std::int64_t{3}}});
    Analytics::CustomEvent("Other");
    Analytics::CustomEvent("CombatStart", {{"Mode", std::string("Arcade")}});

    ASSERT_EQ(Analytics::SentEvents().size(), 3u);
    const auto combats = Analytics::SentEvents("CombatStart");
    ASSERT_EQ(combats.size(), 2u);
    EXPECT_EQ(combats[0].parameters.front().first, "Mode");
    ASSERT_NE(combats[0].Find("Chapter"), nullptr);
    EXPECT_EQ(*combats[0].Find("Chapter"), AnalyticsValue(std::int64_t{3}));
    // The second CombatStart carried only Mode, so Chapter yields null.
    EXPECT_EQ(combats[1].Find("Chapter"), nullptr);
    EXPECT_TRUE(log.Contains("Analytics event CombatStart (Mode=\"Story\", Chapter=3)"));

    Restart();
    EXPECT_TRUE(Analytics::SentEvents().empty());
}

}  // namespace
