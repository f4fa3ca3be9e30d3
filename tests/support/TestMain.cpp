#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/net/TimeServerSettings.h"
#include "support/LoopbackTimeServer.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests capture what they check; the console stays quiet unless asked.
    if (std::getenv("FIGHTGAME_TEST_LOG") == nullptr)
        Engine::Log::SetConsoleEnabled(false);
    // Every time manager a test makes asks loopback, never the public pool.
    Engine::Net::TimeServerSettings::Current() = {"127.0.0.1", ClosedLoopbackUdpPort()};
    return RUN_ALL_TESTS();
}
