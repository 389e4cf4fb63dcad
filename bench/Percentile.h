#pragma once
// The nearest-rank percentile of a bench's samples (0 for none), for the benches that print
// frame times.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// `share` from 0 (the least) to 1 (the worst).
inline double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

}  // namespace bench
