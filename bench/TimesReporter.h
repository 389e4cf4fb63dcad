#pragma once
// The console reporter of a bench program that also keeps each benchmark's time per iteration
// (in its own unit), so the program can print its figures against its goal after the runs, and
// the main that runs them so.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace bench {

class TimesReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // By benchmark name.
    const std::map<std::string, double>& times() const { return times_; }

  private:
    std::map<std::string, double> times_;
};

// A bench program's main: errors only in the log, the benchmarks the command line picks, then
// `print` with their times. 1 for an unknown argument.
inline int run_and_print(int argc, char** argv,
                         const std::function<void(const std::map<std::string, double>&)>& print) {
    base::set_log_min_level(base::LogLevel::error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print(reporter.times());
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
