// One engine tick with 10,000 objects (each with a per-frame component) and 1,000 routines
// waiting on game time; and the cost of one routine resume. Goals: tick <= 1 ms, resume <= 50 ns.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace {

// Both benchmarks build their own engine over the folders from bench_config(), tick it once
// untimed, and then time nothing but further tick() calls. The first fills a two-level object tree
// with Spinner components and parks Sleeper routines beside it, so its time is that of a whole
// busy frame. The second holds Looper routines, which come due again on every tick, and spreads
// the tick's time over them.
constexpr int kObjects = 10'000;
constexpr int kRoots = 100;
constexpr int kWaitingRoutines = 1'000;
constexpr int kResumingRoutines = 1'000;
constexpr double kFrame = 1.0 / 60.0;

engine::EngineConfig bench_config() {
    engine::EngineConfig config;
    config.data_dir = std::filesystem::temp_directory_path() / "vesk-bench-data";
    config.cache_dir = std::filesystem::temp_directory_path() / "vesk-bench-cache";
    return config;
}

struct Spinner : engine::Component {
    float angle = 0.0f;
    void on_frame() override { angle += 1.0f; }
};

struct Sleeper : engine::Component {
    // At 1/60 s a tick, 1e9 seconds is 60 billion ticks, so the wait outlasts the run and the
    // routine stays parked.
    engine::Routine nap() {
        for (;;)
            co_await engine::wait_seconds(1e9);
    }
};

struct Looper : engine::Component {
    long long steps = 0;
    engine::Routine loop() {
        for (;;) {
            ++steps;
            co_await engine::next_frame();
        }
    }
};

void BM_TickTenThousandObjects(benchmark::State& state) {
    base::set_log_min_level(base::LogLevel::warning);
    engine::Engine engine(bench_config());
    for (int r = 0; r < kRoots; ++r) {
        engine::GameObject& root = engine.create_object("root");
        root.add<Spinner>();
        // The root counts as one of its own group: 10,000 / 100 = 100, so c runs from 1 to 99 and
        // adds 99 children.
        for (int c = 1; c < kObjects / kRoots; ++c)
            engine.create_object("item", &root).add<Spinner>();
    }
    auto& sleepers = engine.create_object("sleepers");
    for (int i = 0; i < kWaitingRoutines; ++i) {
        auto& sleeper = sleepers.add<Sleeper>();
        sleeper.start_routine(sleeper.nap());
    }
    engine.tick(kFrame);  // starts every component
    for (auto _ : state)
        engine.tick(kFrame);
    // The extra object is "sleepers", which holds the waiting routines and has no Spinner.
    state.counters["objects"] = kObjects + 1;
    state.counters["waiting_routines"] = static_cast<double>(engine.running_routines());
}
BENCHMARK(BM_TickTenThousandObjects)->Unit(benchmark::kMicrosecond);

// The inverted rate is time divided by resumes: 100 iterations make 100,000 resumes, and 3 ms for
// them would show as 30 ns.
void BM_RoutineResume(benchmark::State& state) {
    engine::Engine engine(bench_config());
    auto& holder = engine.create_object("loopers");
    for (int i = 0; i < kResumingRoutines; ++i) {
        auto& looper = holder.add<Looper>();
        looper.start_routine(looper.loop());
    }
    engine.tick(kFrame);
    for (auto _ : state)
        engine.tick(kFrame);
    // Each tick resumes every routine once; the rest of an empty tick is a few hundred ns.
    state.counters["resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kResumingRoutines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
