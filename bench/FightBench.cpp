/*
 * Measures how long the fight simulation takes to play a whole fight, once for each difficulty
 * from 0 to 5. Building the setup and the battle is part of the measured time.
 */
#include <benchmark/benchmark.h>

#include "platform/fight/Battle.h"

namespace {

// A whole three-round fight between two computer-controlled fighters, step by step.
void BM_ThreeRoundComputerFight(benchmark::State& state) {
    auto config = Fight::MakeDefaultConfig();
    config->roundOptions.totalRounds = 3;
    const auto level = static_cast<Fight::AIDifficultyLevel>(state.range(0));
    std::uint64_t seed = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        Fight::BattleSetup setup = Fight::BattleSetup::FromConfig(config);
        setup.p1CPU = setup.p2CPU = true;
        setup.p1Difficulty = setup.p2Difficulty = level;
        // A new seed for each iteration averages over different fights, while starting from 0 at
        // each call keeps the sequence repeatable.
        setup.seed = ++seed;
        Fight::Battle battle(setup);
        battle.Begin();
        while (!battle.IsOver())
            battle.FixedStep(0.02f);
        steps += battle.StepCount();
        benchmark::DoNotOptimize(battle.Winner());
    }
    state.counters["steps/fight"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ThreeRoundComputerFight)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
