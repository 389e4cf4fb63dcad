/*
 * Checks how a job over a count of items is cut into ranges and run on several threads: coverage,
 * range sizes, which error comes back, nested and simultaneous jobs, per-thread limits and use
 * after fork. ranges_of is the shared probe: it runs a job, verifies that each item was visited
 * once, and returns the ranges in the order they were recorded. That order depends on the threads,
 * so callers look at the number and sizes of ranges. The number of ranges a machine gives depends
 * on its thread count, so most bounds are upper or lower limits rather than exact figures.
 */
#include "platform/engine/Parallel.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Range = std::pair<std::size_t, std::size_t>;

// The ranges a job was cut into, after checking that they cover every item once.
std::vector<Range> ranges_of(std::size_t count, std::size_t min_per_range) {
    // Atomic because ranges may run at the same time; if two overlapped, a plain int could lose an
    // increment and hide the fault.
    std::vector<std::atomic<int>> hits(count);
    std::vector<Range> ranges;
    std::mutex mutex;
    engine::for_each_range(count, min_per_range, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            ++hits[i];
        // The vector is shared by all ranges and needs the lock, while the counters above do not.
        std::lock_guard lock(mutex);
        ranges.emplace_back(begin, end);
    });
    // The job has finished when for_each_range returns, so the counters are read without the lock.
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(hits[i], 1) << "item " << i << " of " << count;
    return ranges;
}

TEST(Parallel, RangesCoverEveryItemOnceAndAreNeverSmallerThanAsked) {
    const struct {
        std::size_t count, min_per_range;
    } cases[] = {{0, 1}, {1, 1}, {7, 1}, {999, 1000}, {1999, 1000}, {2000, 1000}, {100000, 100}};
    for (const auto& c : cases) {
        const auto ranges = ranges_of(c.count, c.min_per_range);
        EXPECT_LE(ranges.size(), engine::parallel_threads()) << c.count;
        // Below twice the minimum no two full ranges fit: 1999 items at 1000 each stay in one
        // range, while 2000 may become two. Zero items may give no range at all.
        if (c.count < 2 * c.min_per_range) {
            EXPECT_LE(ranges.size(), 1u) << c.count;
        } else {
            for (const auto& [begin, end] : ranges)
                EXPECT_GE(end - begin, c.min_per_range) << c.count;
        }
    }
}

TEST(Parallel, TheLowestRangesErrorComesBackAfterEveryRangeRan) {
    std::atomic<std::size_t> visited = 0;
    try {
        engine::for_each_range(8000, 1000, [&](std::size_t begin, std::size_t end) {
            // Added before the throw, so the sum of 8000 holds for failing ranges too and shows
            // that an error stops no other range.
            visited += end - begin;
            // When 5000 and 7000 fall in different ranges both throw, and the lower must win
            // whichever finishes first. In one shared range the loop meets 5000 first, so the
            // expected text is the same.
            for (const std::size_t bad : {5000u, 7000u})
                if (begin <= bad && bad < end) throw std::runtime_error(std::to_string(bad));
        });
        FAIL() << "no error came back";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "5000");
    }
    EXPECT_EQ(visited, 8000u);
}

TEST(Parallel, NestedAndConcurrentJobsFinish) {
    // A job started from inside a job runs on that range's thread.
    std::atomic<int> strays = 0;
    std::atomic<std::size_t> inner_items = 0;
    engine::for_each_range(4000, 1000, [&](std::size_t, std::size_t) {
        const auto outer = std::this_thread::get_id();
        engine::for_each_range(1000, 1, [&](std::size_t begin, std::size_t end) {
            if (std::this_thread::get_id() != outer) ++strays;
            inner_items += end - begin;
        });
    });
    EXPECT_EQ(strays, 0);
    // Each outer range starts one inner job of 1000 items, so four outer ranges would make 4000.
    // The second split of 4000 is relied on to give as many ranges as the first.
    EXPECT_EQ(inner_items, 1000u * ranges_of(4000, 1000).size());

    // Two threads starting jobs at once: one may get the workers, the other runs alone.
    std::atomic<std::size_t> sums[2] = {0, 0};
    {
        // Both threads join at the end of this block, so the sums are complete when they are read
        // below it.
        std::jthread a([&] {
            for (int round = 0; round < 20; ++round)
                engine::for_each_range(50000, 1000,
                                       [&](std::size_t b, std::size_t e) { sums[0] += e - b; });
        });
        std::jthread b([&] {
            for (int round = 0; round < 20; ++round)
                engine::for_each_range(50000, 1000,
                                       [&](std::size_t b, std::size_t e) { sums[1] += e - b; });
        });
    }
    EXPECT_EQ(sums[0], 20u * 50000u);
    EXPECT_EQ(sums[1], 20u * 50000u);
}

TEST(Parallel, AThreadLimitHoldsForItsThreadWhileItLives) {
    const std::size_t all = engine::parallel_threads();
    {
        const engine::ThreadLimit one(1);
        EXPECT_EQ(engine::parallel_threads(), 1u);
        EXPECT_EQ(ranges_of(100000, 10).size(), 1u);
        {
            // The inner limit replaces the outer one instead of being capped by it: 1 becomes 2
            // where the machine has that many threads. Its end brings back 1.
            const engine::ThreadLimit two(2);
            EXPECT_EQ(engine::parallel_threads(), std::min<std::size_t>(all, 2));
        }
        EXPECT_EQ(engine::parallel_threads(), 1u);
        // Other threads keep their own.
        std::jthread([&] { EXPECT_EQ(engine::parallel_threads(), all); });
    }
    EXPECT_EQ(engine::parallel_threads(), all);
}

TEST(Parallel, AForkedChildWorksAloneWithoutThePoolsThreads) {
    ranges_of(10000, 100);  // the pool runs before the fork
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);  // a job waiting on threads the child lacks ends the child
        std::atomic<std::size_t> items = 0;
        // fork copies just the calling thread, so the child has the pool's state but none of its
        // workers and must do all 10000 items itself.
        engine::for_each_range(10000, 100, [&](std::size_t b, std::size_t e) { items += e - b; });
        // _exit ends the child here, so it does not run on into the rest of the test program; the
        // outcome travels in the exit code.
        _exit(items == 10000 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
