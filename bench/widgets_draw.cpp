// Drawing one frame of 2,000 widgets, half of them labels, with their glyphs already cached
// (the frame before has drawn them), into off-screen pixels at 720 x 1280: the target that
// needs no graphics hardware, and the slowest the app draws on. Goal: <= 8 ms a frame. The
// time to collect the draw list alone is measured too.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenFrame.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UiRoot.h"

namespace {

constexpr int kWidgets = 2'000;
constexpr int kColumns = 20;
constexpr double kGoalMillis = 8.0;

engine::EngineConfig bench_config() {
    engine::EngineConfig config;
    config.data_dir = std::filesystem::temp_directory_path() / "vesk-bench-data";
    config.cache_dir = std::filesystem::temp_directory_path() / "vesk-bench-cache";
    return config;
}

// A grid of 36 x 32 cells over the screen: sprites and labels taking turns.
void build(engine::Engine& engine) {
    engine::GameObject& root = widgets::make_ui_root(engine, "UI Root");
    const char* words[] = {"学习", "한국어", "xuéxí", "中文", "공부", "nǐ hǎo"};
    for (int i = 0; i < kWidgets; ++i) {
        engine::GameObject& o = engine.create_object(fmt::format("w{}", i), &root);
        const int column = i % kColumns;
        const int row = i / kColumns;
        o.set_local_position({-342.0f + 36.0f * column, 620.0f - 12.5f * row, 0.0f});
        if (i % 2 == 0) {
            auto& s = o.add<widgets::Sprite>();
            s.set_sprite_name(i % 4 == 0 ? "rect" : "rounded");
            s.set_size(30, 10);
            s.set_color({0.3f, 0.5f, 0.9f, 0.8f});
        } else {
            auto& l = o.add<widgets::Label>();
            l.set_text(words[i % 6]);
            l.set_font_size(10);
            l.set_depth(1);
        }
    }
}

void BM_DrawTwoThousandWidgets(benchmark::State& state) {
    base::set_log_min_level(base::LogLevel::warning);
    engine::Engine engine(bench_config());
    build(engine);
    engine.tick(1.0 / 60.0);
    render::OffscreenFrame frame(engine);
    frame.draw(engine);  // rasterises and caches every glyph
    render::FrameStats stats;
    for (auto _ : state)
        stats = frame.draw(engine);
    state.counters["items"] = stats.items;
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["goal_ms"] = kGoalMillis;
}
BENCHMARK(BM_DrawTwoThousandWidgets)->Unit(benchmark::kMillisecond);

void BM_CollectDrawList(benchmark::State& state) {
    base::set_log_min_level(base::LogLevel::warning);
    engine::Engine engine(bench_config());
    build(engine);
    engine.tick(1.0 / 60.0);
    std::size_t items = 0;
    for (auto _ : state)
        items = widgets::collect_draw_list(engine).size();
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_CollectDrawList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
