// The clip catalogue pipeline over a large generated content list (parse, raw-subtitle split,
// categories, row and full-list orders) against simdjson parsing the same bytes alone.
// Goal: the pipeline, on the one thread it runs on, within 5x the bare parse.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/GeneratedContentList.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_DownloadDB_process.h"
#include "platform/base/Log.h"

namespace {

constexpr int kRecordCount = bench::kGeneratedRecordCount;
constexpr double kGoalRatio = 5.0;

// The catalogue a run builds; freeing it is no part of building it, so callers drop it untimed.
struct Catalogue {
    vesk_DownloadDB_process::Records records;
    vesk_DownloadDB_process processor;
};

Catalogue run_pipeline(const std::string& text) {
    auto records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(text);
    vesk_DownloadDB_process::split_raw_subtitles(records);
    vesk_DownloadDB_process p;
    p.sorting_category(records);
    p.reorder_for_horizontal();
    p.reorder_for_verticalList();
    return {std::move(records), std::move(p)};
}

// What the record type costs by itself: the built records copied one by one into a fresh block
// (each text its own allocation, as the parser makes them), with no parsing, splitting or order.
Catalogue copy_records(const vesk_DownloadDB_process::Records& built) {
    auto block = std::make_shared<std::vector<vesk_ListDataSet>>();
    block->reserve(built.size());
    vesk_DownloadDB_process::Records records;
    records.reserve(built.size());
    for (const auto& record : built)
        records.emplace_back(block, &block->emplace_back(*record));
    return {std::move(records), {}};
}

simdjson::dom::element run_bare_parse(simdjson::dom::parser& parser,
                                      const simdjson::padded_string& bytes) {
    simdjson::dom::element root;
    if (parser.parse(bytes).get(root) != simdjson::SUCCESS) std::abort();
    return root;
}

void BM_catalogue_pipeline(benchmark::State& state) {
    const std::string& text = bench::generated_content_list();
    for (auto _ : state) {
        Catalogue built = run_pipeline(text);
        state.PauseTiming();
        built = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_catalogue_pipeline)->Unit(benchmark::kMillisecond);

void BM_records_alone(benchmark::State& state) {
    const Catalogue built = run_pipeline(bench::generated_content_list());
    for (auto _ : state) {
        Catalogue copy = copy_records(built.records);
        state.PauseTiming();
        copy = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_records_alone)->Unit(benchmark::kMillisecond);

void BM_simdjson_parse_only(benchmark::State& state) {
    const simdjson::padded_string bytes(bench::generated_content_list());
    simdjson::dom::parser parser;
    for (auto _ : state)
        benchmark::DoNotOptimize(run_bare_parse(parser, bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_simdjson_parse_only)->Unit(benchmark::kMillisecond);

// Time of one call of `f`; what it returns is dropped after the clock stops.
template <typename F>
double time_ms(F f) {
    const auto start = std::chrono::steady_clock::now();
    auto result = f();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(result);
    return ms;
}

// Best time of `f` over some rounds (the least disturbed by other work on the machine); what `f`
// returns is dropped after the clock stops.
// `prepare` makes each round's input untimed.
template <typename Prepare, typename F>
double best_ms(Prepare prepare, F f) {
    constexpr int kRounds = 30;
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        auto input = prepare();
        times.push_back(time_ms([&] { return f(input); }));
    }
    return *std::min_element(times.begin(), times.end());
}

template <typename F>
double best_ms(F f) {
    return best_ms([] { return 0; }, [&](int) { return f(); });
}

// Best time of each stage of the pipeline by itself.
void print_stages(const std::string& text) {
    using P = vesk_DownloadDB_process;
    const auto parsed = [&] { return P::jsonTxt_to_listDataSet(text); };
    const auto split = [&] {
        auto records = parsed();
        P::split_raw_subtitles(records);
        return records;
    };
    const auto sorted = [&] {
        auto p = std::make_unique<P>();
        p->sorting_category(split());
        return p;
    };
    const double parse = best_ms(parsed);
    const double raw = best_ms(parsed, [](auto& records) {
        P::split_raw_subtitles(records);
        return 0;
    });
    const double categories = best_ms(split, [](auto& records) {
        auto p = std::make_unique<P>();
        p->sorting_category(records);
        return p;
    });
    const double horizontal = best_ms(sorted, [](auto& p) {
        p->reorder_for_horizontal();
        return 0;
    });
    const double vertical = best_ms(sorted, [](auto& p) {
        p->reorder_for_verticalList();
        return 0;
    });
    std::printf(
        "stages: parse_list %.2f ms, raw subtitles %.2f ms, categories %.2f ms, row orders %.2f "
        "ms, list orders %.2f ms\n",
        parse, raw, categories, horizontal, vertical);
}

}  // namespace

int main(int argc, char** argv) {
    base::set_log_min_level(base::LogLevel::error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const std::string& text = bench::generated_content_list();
    const simdjson::padded_string bytes(text);
    simdjson::dom::parser parser;
    // The two are timed in turns, so a busy spell of the machine slows both alike.
    std::vector<double> parses, pipelines, ratios;
    for (int round = 0; round < 30; ++round) {
        parses.push_back(time_ms([&] { return run_bare_parse(parser, bytes); }));
        pipelines.push_back(time_ms([&] { return run_pipeline(text); }));
        ratios.push_back(pipelines.back() / parses.back());
    }
    const double parse = *std::min_element(parses.begin(), parses.end());
    const double pipeline = *std::min_element(pipelines.begin(), pipelines.end());
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    const double median_ratio = ratios[ratios.size() / 2];
    const Catalogue built = run_pipeline(text);
    const double records = best_ms([&] { return copy_records(built.records); });
    std::printf(
        "content list: %d records, %.1f MB, %s\n"
        "best of 30 runs each, taken in turns\nsimdjson parse alone: %.2f ms\n"
        "catalogue pipeline:   %.2f ms on one thread\nratio %.2fx (goal <= %.1fx): %s\n"
        "median ratio of the 30 turns: %.2fx\n"
        "records alone (copies of the built records): %.2f ms, %.2fx the parse\n",
        kRecordCount, static_cast<double>(text.size()) / 1e6,
        text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING ? "read in place"
                                                                    : "read from a padded copy",
        parse, pipeline, pipeline / parse, kGoalRatio,
        pipeline / parse <= kGoalRatio ? "met" : "NOT met", median_ratio, records, records / parse);
    print_stages(text);
    return 0;
}
