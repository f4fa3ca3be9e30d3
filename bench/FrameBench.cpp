#include <benchmark/benchmark.h>

#include <coroutine>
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

// The reference: the same work done bare over the same objects: a loop calling each
// component's frame hook through its virtual function and resuming a coroutine of the same
// body, made beside it (on the ordinary heap), with no engine around them.
struct BareRoutine {
    struct promise_type {
        BareRoutine get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};
BareRoutine BareRun(int& ticks) {
    for (;;) {
        ++ticks;
        co_await std::suspend_always{};
    }
}
void BM_Frame_Reference(benchmark::State& state) {
    Engine::Runtime runtime;
    const auto n = static_cast<int>(state.range(0));
    std::vector<Engine::Component*> hooks;
    std::vector<std::coroutine_handle<BareRoutine::promise_type>> routines;
    for (int i = 0; i < n; ++i) {
        auto* busy = Engine::GameObject::Create("busy")->AddComponent<Busy>();
        hooks.push_back(busy);
        routines.push_back(BareRun(busy->ticks).handle);
    }
    for (auto _ : state) {
        for (Engine::Component* c : hooks)
            c->Update();
        for (auto h : routines)
            h.resume();
        benchmark::ClobberMemory();
    }
    for (auto h : routines)
        h.destroy();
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
