#include <gtest/gtest.h>

#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests capture what they check; the console stays quiet unless asked.
    if (std::getenv("FIGHTGAME_TEST_LOG") == nullptr)
        Engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
