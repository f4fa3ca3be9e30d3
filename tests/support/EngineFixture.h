#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/engine/Engine.h"

// A fresh engine on a temporary data folder for each test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = MakeTempDir();
        Engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.randomSeed = randomSeed;
        runtime = std::make_unique<Engine::Runtime>(options);
    }
    void TearDown() override {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // Restarts the engine on the same data folder, as a second run of the game would.
    void Restart() {
        runtime.reset();
        Engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.randomSeed = randomSeed;
        runtime = std::make_unique<Engine::Runtime>(options);
    }
    static std::string MakeTempDir() {
        std::random_device rd;
        auto dir = std::filesystem::temp_directory_path() /
                   ("fightgame-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            runtime->Tick();
    }

    std::string dataDir;
    // Tests draw the same numbers on every run; empty: the system's entropy, as the game does.
    std::optional<std::uint32_t> randomSeed = 12345u;
    std::unique_ptr<Engine::Runtime> runtime;
};
