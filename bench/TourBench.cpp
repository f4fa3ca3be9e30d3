#include <benchmark/benchmark.h>
#include <asio.hpp>

#include <cstdio>
#include <sstream>

#include "app/Game.h"
#include "platform/net/TimeServerSettings.h"

namespace {

// A UDP port of 127.0.0.1 that nothing listens on: the tour's time requests stay on loopback.
std::string ClosedLoopbackTimeServer() {
    asio::io_context io;
    asio::ip::udp::socket socket(io, {asio::ip::make_address_v4("127.0.0.1"), 0});
    return "127.0.0.1:" + std::to_string(socket.local_endpoint().port());
}

// The built-in tour (menus, a versus fight and a story fight), with the processor time split
// between the game's frames (the reference) and the front end's view of them: capturing the
// screen after every frame, comparing it and printing it when it changed. The goal is a view
// that costs no more than the frames themselves (view_per_frames at most 1).
void BM_TourFramesAndView(benchmark::State& state) {
    Engine::Net::TimeServerSettings::Current() =
        *Engine::Net::TimeServerSettings::Parse(ClosedLoopbackTimeServer());
    ScriptRunner::Costs costs;
    for (auto _ : state) {
        std::ostringstream out;
        if (PlayTour(GameOptions{}, out, &costs) != 0)
            state.SkipWithError("the tour did not play through");
    }
    state.counters["frames"] = static_cast<double>(costs.frames);
    state.counters["frames_cpu_ms"] = costs.frameSeconds * 1000;
    state.counters["view_cpu_ms"] = costs.viewSeconds * 1000;
    state.counters["view_per_frames"] =
        costs.frameSeconds > 0 ? costs.viewSeconds / costs.frameSeconds : 0;
    std::printf(
        "tour: %lld frames, %.0f ms in the frames, %.0f ms in the view (view/frames %.2f)\n",
        static_cast<long long>(costs.frames), costs.frameSeconds * 1000, costs.viewSeconds * 1000,
        costs.frameSeconds > 0 ? costs.viewSeconds / costs.frameSeconds : 0.0);
}
// One tour per run: the game's managers live once per process.
BENCHMARK(BM_TourFramesAndView)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
