#include "platform/engine/Parallel.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Past this many threads the memory bus, not the cores, limits the jobs this serves.
constexpr std::size_t max_threads = 8;

// How long a thread that ran out of work keeps looking for more before it sleeps: jobs come in
// bursts (one after another in a loading step), and a sleeping thread of a virtual machine can
// take a good part of a millisecond to wake.
constexpr auto spin_time = std::chrono::milliseconds(2);

void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Spins until `ready()` or spin_time has passed; whether `ready()` held.
template <typename Ready>
bool spin_until(Ready ready) {
    const auto until = std::chrono::steady_clock::now() + spin_time;
    for (int i = 1;; ++i) {
        if (ready()) return true;
        relax();
        if (i % 256 == 0 && std::chrono::steady_clock::now() > until) return false;
    }
}

class WorkerPool {
  public:
    // Never destroyed (see pool()), so its threads simply end with the process.
    WorkerPool() : owner_(getpid()) {
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t workers = std::min(cores, max_threads) - 1;
        try {
            for (std::size_t i = 0; i < workers; ++i)
                threads_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            // Fewer threads than cores when the system refuses more.
        }
    }

    std::size_t threads() const { return threads_.size() + 1; }

    // False (and nothing run) when the pool cannot take the job now.
    bool run(std::size_t parts, const std::function<void(std::size_t)>& part) {
        if (getpid() != owner_ || threads_.empty()) return false;
        std::unique_lock busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        {
            std::lock_guard lock(mutex_);
            part_ = &part;
            parts_ = parts;
            next_ = 0;
            finished_ = 0;
            ++generation_;
        }
        for (std::size_t i = 1; i < parts; ++i)
            wake_.notify_one();
        work();
        const auto all_done = [&] { return finished_.load() == parts; };
        if (!spin_until(all_done)) {
            std::unique_lock lock(mutex_);
            done_.wait(lock, all_done);
        }
        std::lock_guard lock(mutex_);
        part_ = nullptr;
        return true;
    }

  private:
    void serve() {
        std::uint64_t seen = 0;
        const auto called = [&] { return generation_.load() != seen; };
        for (;;) {
            if (!spin_until(called)) {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, called);
            }
            seen = generation_;
            work();
        }
    }

    // Takes parts until none is left. Each part's body catches its own exceptions.
    void work() {
        for (;;) {
            std::size_t p, parts;
            const std::function<void(std::size_t)>* part;
            {
                std::lock_guard lock(mutex_);
                if (part_ == nullptr || next_ >= parts_) return;
                p = next_++;
                parts = parts_;
                part = part_;
            }
            (*part)(p);
            if (finished_.fetch_add(1) + 1 == parts) {
                std::lock_guard lock(mutex_);
                done_.notify_all();
            }
        }
    }

    const pid_t owner_;
    std::vector<std::thread> threads_;
    std::mutex busy_;  // one job at a time
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(std::size_t)>* part_ = nullptr;
    std::size_t parts_ = 0, next_ = 0;
    std::atomic<std::size_t> finished_ = 0;
    std::atomic<std::uint64_t> generation_ = 0;
};

WorkerPool& pool() {
    // Left to the end of the process: a forked child, which has none of the threads, must not
    // join them on its way out.
    static WorkerPool& workers = *new WorkerPool;
    return workers;
}

thread_local bool t_in_job = false;
thread_local std::size_t t_limit = std::numeric_limits<std::size_t>::max();

}  // namespace

ThreadLimit::ThreadLimit(std::size_t threads) : previous_(t_limit) {
    t_limit = std::max<std::size_t>(threads, 1);
}

ThreadLimit::~ThreadLimit() {
    t_limit = previous_;
}

std::size_t parallel_threads() {
    return std::min(pool().threads(), t_limit);
}

void for_each_range(std::size_t count, std::size_t min_per_range,
                    const std::function<void(std::size_t, std::size_t)>& body) {
    if (count == 0) return;
    const std::size_t per = std::max<std::size_t>(min_per_range, 1);
    const std::size_t most = count / per;
    if (t_in_job || most < 2) {
        body(0, count);
        return;
    }
    const std::size_t parts = std::min(most, parallel_threads());
    if (parts < 2) {
        body(0, count);
        return;
    }
    std::vector<std::exception_ptr> errors(parts);
    const std::function<void(std::size_t)> part = [&](std::size_t p) {
        const std::size_t begin = count * p / parts;
        const std::size_t end = count * (p + 1) / parts;
        t_in_job = true;
        try {
            body(begin, end);
        } catch (...) {
            errors[p] = std::current_exception();
        }
        t_in_job = false;
    };
    if (!pool().run(parts, part)) {
        body(0, count);
        return;
    }
    for (const auto& error : errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace engine
