/*
 * Checks three static helpers of TesmaroUtils: turning a date-time into epoch milliseconds,
 * waiting inside an engine routine, and making a sprite from a texture. The first needs no engine,
 * so it runs as a plain test. The wait runs on the fixture's game clock, and the sprite test
 * builds a runtime of its own.
 */
#include <gtest/gtest.h>

#include "services/TesmaroUtils.h"
#include "support/EngineFixture.h"

namespace {

using TesmaroSystem::TesmaroUtils;

TEST(TesmaroUtilsHelpers, EpochMillisAreCutTowardZero) {
    using Extensions::DateTime;
    using Extensions::DateTimeKind;
    const DateTime epoch(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(TesmaroUtils::CalculateEpochMillis(epoch.AddTicks(9'000)), 0);
    EXPECT_EQ(TesmaroUtils::CalculateEpochMillis(
                  DateTime(1969, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc)),
              -1000);
    // A tick is 100 ns, so -9'000 ticks are -0.9 ms and become 0, where rounding down would give
    // -1.
    EXPECT_EQ(TesmaroUtils::CalculateEpochMillis(epoch.AddTicks(-9'000)), 0);
    EXPECT_EQ(TesmaroUtils::CalculateEpochMillis(epoch.AddTicks(-19'000)), -1);
    EXPECT_EQ(
        TesmaroUtils::CalculateEpochMillis(DateTime(2024, 1, 1, 0, 0, 0, 5, DateTimeKind::Utc)),
        1704067200005);
    // A local date-time counts as if it were UTC.
    EXPECT_EQ(
        TesmaroUtils::CalculateEpochMillis(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local)),
        1704067200000);
}

struct Waiter : Engine::Component {
    // Stays negative until the wait ends, which lets the test tell unfinished from finished.
    double doneAt = -1;
    Engine::Routine Run() {
        co_await TesmaroUtils::Wait(1.5f);
        doneAt = Engine::Time::timeAsDouble();
    }
};

class TesmaroUtilsWaitTest : public EngineFixture {};

TEST_F(TesmaroUtilsWaitTest, WaitsTheGivenGameSecondsOnce) {
    auto* waiter = Engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Run());
    runtime->RunFor(1.4);
    EXPECT_LT(waiter->doneAt, 0);
    // 1.4 s is short of the 1.5 s wait, and 1.6 s in total is past it.
    runtime->RunFor(0.2);
    EXPECT_GE(waiter->doneAt, 1.5);
}

}  // namespace

namespace {

TEST(TesmaroUtilsSpriteTest, SpriteCoversTheWholeTextureAroundItsCentre) {
    Engine::Runtime runtime;
    auto texture = std::make_shared<Engine::Texture2D>(64, 32);
    auto sprite = TesmaroSystem::TesmaroUtils::CreateSpriteFromTexture(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->rect, Engine::Rect(0, 0, 64, 32));
    EXPECT_EQ(sprite->pivot, Engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(TesmaroSystem::TesmaroUtils::CreateSpriteFromTexture(nullptr), nullptr);
}

}  // namespace
