#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "support/TempDir.h"

// A fresh engine on a temporary data folder for each test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tempDir.emplace();
        dataDir = tempDir->string();
        Engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.randomSeed = randomSeed;
        runtime = std::make_unique<Engine::Runtime>(options);
    }
    void TearDown() override {
        runtime.reset();
        tempDir.reset();
    }
    // Restarts the engine on the same data folder, as a second run of the game would.
    void Restart() {
        runtime.reset();
        Engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.randomSeed = randomSeed;
        runtime = std::make_unique<Engine::Runtime>(options);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            runtime->Tick();
    }

    std::optional<TempDir> tempDir;
    std::string dataDir;
    // Tests draw the same numbers on every run; empty: the system's entropy, as the game does.
    std::optional<std::uint32_t> randomSeed = 12345u;
    std::unique_ptr<Engine::Runtime> runtime;
};
