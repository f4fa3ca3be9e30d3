#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace {

struct Busy : Engine::Component {
    int frames = 0;
    int ticks = 0;
    void Update() override { ++frames; }
    Engine::Routine Run() {
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame();
        }
    }
};

// One frame with 1,000 active objects, each with a frame hook and a running routine.
void BM_FrameWithThousandObjects(benchmark::State& state) {
    Engine::Runtime runtime;
    constexpr int kObjects = 1000;
    for (int i = 0; i < kObjects; ++i) {
        auto* busy = Engine::GameObject::Create("busy")->AddComponent<Busy>();
        busy->StartRoutine(busy->Run());
    }
    runtime.Tick();
    for (auto _ : state)
        runtime.Tick();
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
