#include <gtest/gtest.h>

#include <chrono>

#include "services/TesmaroUtils.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::chrono;
using TesmaroSystem::TesmaroUtils;

TEST(TesmaroUtilsHelpers, EpochMillisAreCutTowardZero) {
    constexpr sys_days epoch = sys_days(1970y / January / 1);
    EXPECT_EQ(TesmaroUtils::CalculateEpochMillis(epoch + microseconds(900)), 0);
    EXPECT_EQ(TesmaroUtils::CalculateEpochMillis(epoch - seconds(1)), -1000);
    EXPECT_EQ(TesmaroUtils::CalculateEpochMillis(epoch - microseconds(900)), 0);
    EXPECT_EQ(TesmaroUtils::CalculateEpochMillis(epoch - microseconds(1900)), -1);
    EXPECT_EQ(TesmaroUtils::CalculateEpochMillis(sys_days(2024y / January / 1) + milliseconds(5)),
              1704067200005);
    // A local date-time counts as if it were UTC.
    EXPECT_EQ(TesmaroUtils::CalculateEpochMillis(local_days(2024y / January / 1)), 1704067200000);
}

struct Waiter : Engine::Component {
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
    runtime->RunFor(0.2);
    EXPECT_GE(waiter->doneAt, 1.5);
}

}  // namespace
