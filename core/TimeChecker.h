#pragma once
// A stopwatch for log lines: start_check() marks a moment, end_check(label) logs how many
// milliseconds have passed since. It reads a steady clock, so a change of the device's clock
// changes no measured gap. Before any start_check() the gap counts from when it was made.
#include <chrono>
#include <string>
#include <string_view>

class TimeChecker {
  public:
    using Clock = std::chrono::steady_clock;

    Clock::time_point startTime = Clock::now();

    void start_check();
    // Logs label + ")   time gap: " + the whole milliseconds + "ms".
    void end_check(std::string_view label) const;
    // The line end_check logs.
    std::string gap_line(std::string_view label) const;
};
