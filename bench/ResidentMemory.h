#pragma once
// The process's resident memory now, in MB (from /proc/self/statm), for the benches that print it.
#include <unistd.h>

#include <fstream>

namespace bench {

inline double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace bench
