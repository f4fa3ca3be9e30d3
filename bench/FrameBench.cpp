#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

// A frame with N active objects, each with a frame hook and a running routine. The counter is
// the cost of one object-frame.
void BM_Frame(benchmark::State& state) {
    Engine::Runtime runtime;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* busy = Engine::GameObject::Create("busy")->AddComponent<Busy>();
        busy->StartRoutine(busy->Run());
    }
    runtime.Tick();
    for (auto _ : state)
        runtime.Tick();
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The reference: a bare loop of virtual frame calls over the same number of heap objects, made
// the same way (one object, its transform and its component each allocated).
struct Hooked {
    virtual ~Hooked() = default;
    virtual void Update() = 0;
};
struct BareBusy : Hooked {
    int frames = 0;
    void Update() override { ++frames; }
};
void BM_Frame_Reference(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Hooked>> objects;
    std::vector<std::unique_ptr<char[]>> padding;
    for (int i = 0; i < n; ++i) {
        padding.push_back(std::make_unique<char[]>(sizeof(Engine::GameObject)));
        objects.push_back(std::make_unique<BareBusy>());
    }
    for (auto _ : state) {
        for (auto& o : objects)
            o->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Frame)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Reference)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMicrosecond);

struct Waiting : Engine::Component {
    Engine::Routine Wait() { co_await Engine::WaitForSeconds(60); }
};

// N objects, each with a component running a routine.
std::vector<Engine::GameObject*> MakeWaiting(int n) {
    std::vector<Engine::GameObject*> objects;
    objects.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto* g = Engine::GameObject::Create("waiting");
        auto* w = g->AddComponent<Waiting>();
        w->StartRoutine(w->Wait());
        objects.push_back(g);
    }
    return objects;
}

// Destroying N such objects at once.
void BM_Destroy(benchmark::State& state) {
    Engine::Runtime runtime;
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto objects = MakeWaiting(n);
        state.ResumeTiming();
        for (Engine::GameObject* g : objects)
            Engine::DestroyImmediate(g);
        state.PauseTiming();
        runtime.Tick();
        state.ResumeTiming();
    }
}
// The reference: creating them.
void BM_Destroy_Reference(benchmark::State& state) {
    Engine::Runtime runtime;
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto objects = MakeWaiting(n);
        state.PauseTiming();
        for (Engine::GameObject* g : objects)
            Engine::DestroyImmediate(g);
        runtime.Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Destroy)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Destroy_Reference)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
