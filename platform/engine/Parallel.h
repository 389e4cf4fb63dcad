#pragma once
// Work over many independent items spread across a few long-lived worker threads, the calling
// thread among them. Small jobs, nested calls, calls while another thread's job runs, and calls
// in a forked child all run on the calling thread alone, in order.
#include <cstddef>
#include <functional>

namespace engine {

// Calls `body(begin, end)` for contiguous ranges covering [0, count), each of at least
// `min_per_range` items, possibly at once on several threads. Returns when every
// range has ended; an exception of a range is rethrown then (that of the lowest range when
// several throw), after the other ranges have run.
void for_each_range(std::size_t count, std::size_t min_per_range,
                    const std::function<void(std::size_t begin, std::size_t end)>& body);

// How many threads a job started on this thread may use at most (workers and the caller).
std::size_t parallel_threads();

// While it lives, jobs started on this thread use at most `threads` threads (1: the caller
// alone), as on a machine with fewer cores.
class ThreadLimit {
  public:
    explicit ThreadLimit(std::size_t threads);
    ~ThreadLimit();
    ThreadLimit(const ThreadLimit&) = delete;
    ThreadLimit& operator=(const ThreadLimit&) = delete;

  private:
    std::size_t previous_;
};

}  // namespace engine
