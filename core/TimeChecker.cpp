/*
 * Subtracts the stored start from the present moment; reading a gap leaves the start alone, so
 * several end_check calls measure from the same one.
 */
#include "core/TimeChecker.h"

#include <fmt/format.h>

#include "platform/base/Log.h"

void TimeChecker::start_check() {
    startTime = Clock::now();
}

std::string TimeChecker::gap_line(std::string_view label) const {
    // The cast drops the fraction: 1.9 ms is logged as 1ms.
    const auto gap =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startTime);
    return fmt::format("{})   time gap: {}ms", label, gap.count());
}

void TimeChecker::end_check(std::string_view label) const {
    base::log_info(gap_line(label));
}
